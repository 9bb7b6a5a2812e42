// The desktop window: SDL2 with an OpenGL ES 3.0 context through EGL (which works on
// desktops and under Xvfb with Mesa alike), resizable and high-DPI aware.
#pragma once

#include <SDL.h>

#include <string>

namespace desktop {

class SdlWindow {
public:
    /// Pixels of the drawable (high-DPI) and of the window in screen units.
    int drawWidth = 0, drawHeight = 0, windowWidth = 0, windowHeight = 0;

    /// Opens the window and makes its context current; false with the reason in error().
    bool open(const char* title, int width, int height);
    /// Destroys the context and the window and closes SDL; safe when open() failed.
    void close();
    /// Reads the sizes again (after a resize or a move to another display).
    void refreshSize();
    /// 1 follows the display (vsync), 0 runs free; a display that refuses vsync runs free.
    void setSwapInterval(int interval);
    void swap() { SDL_GL_SwapWindow(window_); }
    const std::string& error() const { return error_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool sdlStarted_ = false;
    int swapInterval_ = -100; ///< none set yet
    std::string error_;
};

} // namespace desktop
