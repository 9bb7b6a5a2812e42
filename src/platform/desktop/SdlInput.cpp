/*
 * Translates SDL events into calls on host::Input. translate() picks the call by event type, turns
 * positions into drawable pixels with y upwards, and converts timestamps to seconds. The state
 * kept between events is the finger map, which holds a small touch id for a finger from its press
 * until it lifts.
 */
#include "SdlInput.h"

#include "SdlWindow.h"

namespace desktop {

namespace {

/// The keys of the game: space holds the gas, the arrows shift.
struct KeyAction {
    SDL_Keycode key;
    host::Action action;
};
constexpr KeyAction kKeys[] = {
    {SDLK_SPACE, host::Action::Gas},
    {SDLK_UP, host::Action::ShiftUp},
    {SDLK_DOWN, host::Action::ShiftDown},
};

host::Action actionOf(SDL_Keycode key) {
    for (const KeyAction& k : kKeys)
        if (k.key == key) return k.action;
    return host::Action::None;
}

// Mouse positions come in window units, which differ from drawable pixels on a high-DPI display.
// With an 800x600 window drawn at 1600x1200, (100, 50) becomes (200, 1100). A window size of zero
// scales by 1 instead of dividing by zero.
host::Vec2 mousePixels(const SdlWindow& w, int x, int y) {
    float sx = w.windowWidth > 0 ? float(w.drawWidth) / float(w.windowWidth) : 1.0f,
          sy = w.windowHeight > 0 ? float(w.drawHeight) / float(w.windowHeight) : 1.0f;
    return {float(x) * sx, float(w.drawHeight) - float(y) * sy};
}

/// Finger positions come from 0 to 1 across the window.
host::Vec2 fingerPixels(const SdlWindow& w, const SDL_TouchFingerEvent& f) {
    return {f.x * float(w.drawWidth), (1.0f - f.y) * float(w.drawHeight)};
}

} // namespace

int SdlInput::fingerId(SDL_FingerID f, bool create) {
    auto it = fingers_.find(f);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // Tries 0, 1, 2 and so on until no finger holds the number. The break leaves before `++id`
    // runs, so with 0 and 2 held a new finger gets 1.
    int id = 0;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [k, v] : fingers_)
            if (v == id) taken = true;
        if (!taken) break;
    }
    fingers_[f] = id;
    return id;
}

namespace {
/// SDL's milliseconds (event timestamps and SDL_GetTicks share them) as seconds.
double stamp(Uint32 ms) {
    return static_cast<double>(ms) / 1000.0;
}
} // namespace

double SdlInput::now() {
    return stamp(SDL_GetTicks());
}

bool SdlInput::translate(const SDL_Event& e, const SdlWindow& w, host::Input& in) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Mouse events that SDL makes from touches are skipped, because the finger cases already
        // report those; they still count as handled.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            in.pointerDown(mousePixels(w, e.button.x, e.button.y), stamp(e.button.timestamp));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            in.pointerUp(mousePixels(w, e.button.x, e.button.y), stamp(e.button.timestamp));
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) in.pointerMove(mousePixels(w, e.motion.x, e.motion.y));
        return true;
    case SDL_FINGERDOWN:
        in.touchDown(fingerId(e.tfinger.fingerId, true), fingerPixels(w, e.tfinger),
                     stamp(e.tfinger.timestamp));
        return true;
    case SDL_FINGERMOTION:
        // A finger whose press was not seen here has no id and gives -1, so its motion is dropped.
        if (int id = fingerId(e.tfinger.fingerId, false); id >= 0)
            in.touchMove(id, fingerPixels(w, e.tfinger));
        return true;
    case SDL_FINGERUP:
        if (int id = fingerId(e.tfinger.fingerId, false); id >= 0) {
            in.touchUp(id, fingerPixels(w, e.tfinger), stamp(e.tfinger.timestamp));
            // Erased only after touchUp() has been given the id; from here on a new finger may get
            // the same number.
            fingers_.erase(e.tfinger.fingerId);
        }
        return true;
    case SDL_KEYDOWN:
        // Key repeats are dropped, so holding a key sends one actionDown() until it is released.
        if (host::Action a = actionOf(e.key.keysym.sym); a != host::Action::None && !e.key.repeat)
            in.actionDown(a, stamp(e.key.timestamp));
        return true;
    case SDL_KEYUP:
        if (host::Action a = actionOf(e.key.keysym.sym); a != host::Action::None)
            in.actionUp(a, stamp(e.key.timestamp));
        return true;
    default:
        return false;
    }
}

} // namespace desktop
