// The drag strip of the race screens, built in code from boxes and planes: grass,
// the asphalt with its two lanes and markings, the start line, concrete walls, light
// poles, distance boards, grandstands, and the finish-line marker's looks. The strip
// runs from z = 0 towards negative z; the player's lane is x = -12, the opponent's -9.
// Meshes are built once per length and shared, so loading a race screen stays cheap.
#pragma once

#include "host/Host.h"

namespace content {

/// Metres of strip past the finish line, for the cars to run out and brake.
inline constexpr float kRunOut = 600.0f;

/// Builds the strip's objects for a race of `raceLength` metres into the current screen,
/// under one root object named "Strip" (returned). Includes "StripCamera", a low-depth
/// view down the strip for the moments without a car camera.
host::GameObject& buildStrip(host::Host& h, float raceLength);

/// Adds the finish line's looks (a chequered band across both lanes and a gantry) as
/// children of `marker`, in its local space: the marker stands at x = -11 on the line.
void addFinishLooks(host::Host& h, host::GameObject& marker);

} // namespace content
