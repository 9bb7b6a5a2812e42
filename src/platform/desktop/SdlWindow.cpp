/*
 * Opens an SDL window with an OpenGL ES context, keeps its sizes and swap interval, and takes it
 * all down again. open() stops at the first step that fails and leaves what it made so far for
 * close() to release. refreshSize() and setSwapInterval() need the window and context from a
 * successful open().
 */
#include "SdlWindow.h"

namespace desktop {

bool SdlWindow::open(const char* title, int width, int height) {
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // fingers arrive as touches only
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // SDL uses these when it creates the window and the context, so they have to be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 480, 270);
    refreshSize();
    return true;
}

void SdlWindow::close() {
    // Releases in the reverse order of creation. Clearing the handles afterwards makes a second
    // call do nothing.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
    context_ = nullptr;
    window_ = nullptr;
    sdlStarted_ = false;
}

void SdlWindow::refreshSize() {
    SDL_GL_GetDrawableSize(window_, &drawWidth, &drawHeight);
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
}

void SdlWindow::setSwapInterval(int want) {
    if (want == swapInterval_) return;
    if (SDL_GL_SetSwapInterval(want) != 0 && want == 1) SDL_GL_SetSwapInterval(0);
    // Keeps the value asked for, not the one the display granted, so a refused 1 is not tried
    // again on each call.
    swapInterval_ = want;
}

} // namespace desktop
