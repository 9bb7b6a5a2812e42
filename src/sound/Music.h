// The background music: a calm 32 s loop of chords, bass and drums in A minor, made
// in code. Made as a ClipJob of about forty steps (a two-bar chord, a drum bar, one
// pass of the echo or the filter each), so the backend can spread it over frames.
#pragma once

#include "sound/ClipJob.h"

namespace sound {

/// The steps that make the music loop (22050 Hz, loops seamlessly).
ClipJob musicJob();

} // namespace sound
