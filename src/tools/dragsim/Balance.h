// dragsim --balance: seeded win rates of a player against the game's own opponents,
// for every tier's cars at stock, half and full upgrades, shifting in the green window
// or late. The opponent's model and paint come from the game's opponent selection;
// its levels and RPM tolerance follow the race screens' rules by difficulty (casual)
// and by event (story).
#pragma once

#include <string>

#include "Args.h"
#include "Duel.h"
#include "host/Random.h"

namespace dragsim {

struct Opponent {
    Racer racer;
    int rpmTolerance = 0;
};

/// The casual race's opponent for a player whose car level is `playerCarLevel`, at
/// `difficulty` 1 to 3, drawn in the order the screen draws: model, paint, tolerance,
/// then the levels.
Opponent casualOpponent(float playerCarLevel, int difficulty, host::Random& rnd);
/// The story race's opponent of tier `tier` (1 to 5) and event `event` (1 to 5, 5 the boss).
Opponent storyOpponent(int tier, int event);

/// The car level the upgrade shop gives a car of default level `tier` with all five
/// parts at `level`.
float carLevel(int tier, int level);

/// The whole mode. Returns the exit status.
int balanceMain(int argc, const char* const* argv);

} // namespace dragsim
