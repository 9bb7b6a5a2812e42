// The timing boards' looks: one board per lane beside the strip a little past the finish
// line, facing the oncoming cars, each with its lane's ET over its trap speed in
// seven-segment digits and a win light on top. Each board is an object of its own with
// a TimingBoard that lights it, so a later layout of the strip can place them elsewhere.
#pragma once

#include "host/Host.h"
#include "race/RaceSlip.h"

namespace content {

/// Metres past the finish line where the boards stand.
inline constexpr float kBoardsPastFinish = 25.0f;

/// Both boards for a race of `raceLength` metres, reading the slip of `source`'s race.
void buildTimingBoards(host::Host& h, float raceLength, host::Component& source,
                       const RaceSlip* (*slipOf)(const host::Component&));

} // namespace content
