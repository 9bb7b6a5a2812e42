// dragsim --career: plays the whole game headless on the game's own screens, through
// the playtest runner (a finger on the real buttons, the real frame loop), like a
// player with a simple strategy:
//   - take the gift whenever it is open;
//   - with a car of the story tier, buy the next upgrade whenever the money covers it
//     (the lowest part first, in the shop's order) and race the next open story event;
//   - once the ladder of the car's tier is done (or with no car yet), save for the
//     cheapest car of the new tier and buy it, racing casual meanwhile at the hardest
//     difficulty the car has won at least half of the time since its last change.
// Game time counts what the race screens run (countdown, race, the pause after it) plus
// a fixed time for every visit of a menu screen; the gift's wall clock follows it. It
// prints the progression curve: when each tier is reached, money over time, races won
// and lost. A run is stuck when an hour of game time passes without progress (an
// upgrade, a car, a story win).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "ShiftDriver.h"

namespace dragsim {

struct CareerSettings {
    ShiftStyle style = ShiftStyle::Green;
    std::uint64_t seed = 1;
    double hours = 12.0;        ///< game hours before the run gives up
    int untilTier = 6;          ///< stop once the story tier reaches this (6: the tier-5 boss beaten)
    double menuSeconds = 5.0;   ///< game time counted for each visit of a menu screen
    double stuckSeconds = 3600; ///< no progress for this long is stuck
    bool verbose = false;       ///< a line per race and per purchase
    /// Career pace (PlayerSettings::careerPace), chosen on the settings screen first.
    std::int32_t pace = 0;
};

struct TierMark {
    int tier = 1;
    double minutes = 0.0; ///< game minutes when the story tier became `tier`
    int won = 0, lost = 0;
    std::int32_t money = 0;
};

struct CareerResult {
    bool reached = false; ///< the story tier reached CareerSettings::untilTier
    bool stuck = false;
    double minutes = 0.0; ///< game minutes played
    int won = 0, lost = 0;
    std::vector<TierMark> tiers; ///< tier 1 at 0, then each tier as it was reached
};

/// Plays one career, printing its curve to `out`.
CareerResult runCareer(const CareerSettings& settings, std::ostream& out);

/// The whole mode. Exit status 0 when the goal tier was reached, 1 when stuck or out of
/// time, 2 for bad arguments.
int careerMain(int argc, const char* const* argv);

} // namespace dragsim
