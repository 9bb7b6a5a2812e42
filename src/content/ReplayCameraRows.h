// The replay's cameras, a row each, in the order a tap goes through them: the race's
// own views (RaceCameraModes) where they fit, so a replay looks like the race did, and a
// side view the race has not.
#pragma once

#include <vector>

#include "replay/ReplayCamera.h"

namespace content {

/// CHASE (the launch view for the first second, then the chase view, as the race
/// showed them), SIDE (a dolly beside both lanes), FINISH LINE (the race's camera at the
/// line, turned to the player's car).
const std::vector<ReplayCamera>& replayCameraRows();

} // namespace content
