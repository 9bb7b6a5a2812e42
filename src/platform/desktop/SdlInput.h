// SDL's events as the host's input: the left mouse button is the pointer, each finger
// a touch (ids reused from 0 as fingers lift), and the keys the game's actions.
// Positions become host pixels: drawable (high-DPI) pixels from the bottom left, y up.
#pragma once

#include <SDL.h>

#include <map>

#include "host/Input.h"

namespace desktop {

class SdlWindow;

class SdlInput {
public:
    /// Hands one event to `in`; false when it is not an input event.
    bool translate(const SDL_Event& e, const SdlWindow& window, host::Input& in);
    /// SDL's clock now, seconds: the one the events' timestamps are on (for setPlatformNow).
    static double now();
    /// Lets go of every held key (the window lost the focus or was hidden): no gas
    /// stuck on while the player is elsewhere.
    static void releaseKeys(host::Input& in) { in.releaseActions(); }

private:
    /// The touch id of an SDL finger; with `create`, a new finger gets the lowest free id.
    int fingerId(SDL_FingerID f, bool create);
    std::map<SDL_FingerID, int> fingers_;
};

} // namespace desktop
