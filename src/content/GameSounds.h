// The game's one-shot sounds by name, and the sound director: a persistent object
// that puts the profile's volume settings into the host's mixer every frame and
// rings the till whenever the money changes. The sounds themselves are made by the
// platform's audio backend from their cues; headless hosts make none.
#pragma once

#include "host/Host.h"

namespace gameSounds {

/// A win or a new personal best.
void fanfare(host::Host& h);
/// An amber of the start ("3", "2", "1").
void amber(host::Host& h);
/// Green ("GO!").
void green(host::Host& h);
/// Money in or out.
void cash(host::Host& h);
/// A car rushing past the finish line; `volume` 0 to 1.
void whoosh(host::Host& h, float volume);

/// Creates the sound director once (it survives screen loads); every screen calls it.
void ensureDirector(host::Host& h);

} // namespace gameSounds
