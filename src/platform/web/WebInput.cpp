#include "WebInput.h"

#include <emscripten.h>

#include <cstring>

#include "WebApp.h"

namespace web {

namespace {

/// The keys of the game, by the DOM's KeyboardEvent.code: space holds the gas, the
/// arrows shift.
struct KeyAction {
    const char* code;
    host::Action action;
};
constexpr KeyAction kKeys[] = {
    {"Space", host::Action::Gas},
    {"ArrowUp", host::Action::ShiftUp},
    {"ArrowDown", host::Action::ShiftDown},
};

// Keys belong to the game unless a control of the page (the menu's buttons) has the
// focus: there space and the arrows do what they do on any page.
// clang-format off
EM_JS(int, web_keys_for_game, (), {
    var a = document.activeElement;
    return !a || a === document.body || a.tagName === 'CANVAS' ? 1 : 0;
});
// clang-format on

/// Browser touch ids are any integers; the host keeps negative ids for the mouse.
int touchId(long identifier) {
    return int(static_cast<unsigned long>(identifier) & 0x7fffffffUL);
}

} // namespace

void WebInput::listen(const char* canvas) {
    emscripten_set_touchstart_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_FALSE, onMouse);
    emscripten_set_mousemove_callback(canvas, this, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(canvas, this, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onWindowMouseUp);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onBlur);
}

void WebInput::releaseKeys() {
    app_.host.input().releaseActions();
}

EM_BOOL WebInput::onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    WebApp& app = static_cast<WebInput*>(self)->app_;
    host::Input& in = app.host.input();
    // The event's timeStamp shares performance.now()'s clock, which the frame reads.
    const double at = e->timestamp / 1000.0;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        int id = touchId(t.identifier);
        host::Vec2 p = app.toPixels(double(t.targetX), double(t.targetY));
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            in.touchDown(id, p, at);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            in.touchMove(id, p, at);
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            in.touchUp(id, p, at);
            break;
        default:
            in.touchCancel(id, at);
            break;
        }
    }
    // Handled: no scrolling, no zoom, no mouse events made up from the touches.
    return EM_TRUE;
}

EM_BOOL WebInput::onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    WebInput& me = *static_cast<WebInput*>(self);
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    host::Input& in = me.app_.host.input();
    host::Vec2 p = me.app_.toPixels(double(e->targetX), double(e->targetY));
    const double at = e->timestamp / 1000.0;
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        me.mouseHeld_ = true;
        in.pointerDown(p, at);
        break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (!me.mouseHeld_) return EM_FALSE;
        me.mouseHeld_ = false;
        in.pointerUp(p, at);
        break;
    default:
        in.pointerMove(p);
        break;
    }
    return EM_TRUE;
}

// The mouse may leave the canvas while held; releasing it anywhere ends the press.
EM_BOOL WebInput::onWindowMouseUp(int, const EmscriptenMouseEvent* e, void* self) {
    WebInput& me = *static_cast<WebInput*>(self);
    if (!me.mouseHeld_ || e->button != 0) return EM_FALSE;
    me.mouseHeld_ = false;
    me.app_.host.input().pointerUp(me.app_.toPixels(double(e->clientX), double(e->clientY)));
    return EM_FALSE;
}

EM_BOOL WebInput::onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    WebInput& me = *static_cast<WebInput*>(self);
    for (const KeyAction& k : kKeys) {
        if (std::strcmp(e->code, k.code) != 0) continue;
        if (type == EMSCRIPTEN_EVENT_KEYUP) {
            me.app_.host.input().actionUp(k.action, e->timestamp / 1000.0); // let go even if the focus moved
            return EM_FALSE;
        }
        if (!web_keys_for_game()) return EM_FALSE;
        if (!e->repeat) me.app_.host.input().actionDown(k.action, e->timestamp / 1000.0);
        return EM_TRUE; // handled: space and the arrows do not scroll the page
    }
    return EM_FALSE;
}

EM_BOOL WebInput::onBlur(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebInput*>(self)->releaseKeys();
    return EM_FALSE;
}

} // namespace web
