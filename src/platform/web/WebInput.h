// The browser's events as the host's input: every finger a touch (several at once),
// the left mouse button the pointer (released anywhere on the page), and the keys the
// game's actions (space the gas, the arrows the shifts) while no page control has the
// keyboard. Losing the keyboard lets go of the held keys.
#pragma once

#include <emscripten/html5.h>

namespace web {

class WebApp;

class WebInput {
public:
    explicit WebInput(WebApp& app) : app_(app) {}
    /// Registers the callbacks on the canvas (selector) and the window.
    void listen(const char* canvas);
    /// Lets go of every held key (the page was hidden or lost the focus).
    void releaseKeys();

private:
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL onWindowMouseUp(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static EM_BOOL onBlur(int type, const EmscriptenFocusEvent* e, void* self);

    WebApp& app_;
    bool mouseHeld_ = false;
};

} // namespace web
