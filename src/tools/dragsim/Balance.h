// dragsim --balance: seeded win rates of a player against the game's own opponents,
// every goal of the career's curve as a cell: the story ladder (each event's opponent
// with the player's five parts at a level, shifting in the green window, and the boss
// against a late shifter) and the casual races at both distances. Each model gets its
// row; each tier's row is the mean over the cars of the tier a player can own (each
// driven equally often), and that is what a goal is marked on. The opponent's model and
// paint come from the game's opponent selection; its levels and RPM tolerance follow
// the race screens' rules by difficulty (casual) and by event (story).
#pragma once

#include <string>
#include <vector>

#include "Args.h"
#include "Duel.h"
#include "Models.h"
#include "ShiftDriver.h"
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

/// One goal of the report: a kind of race, the player's parts and driving, and the
/// win rate in per cent it must reach (at least `atLeast`) or stay under (at most `atMost`).
struct BalanceCell {
    const char* title;
    bool story;
    int eventOrDifficulty; ///< story event 1 to 5 (5 the boss), or casual difficulty 1 to 3
    int playerLevel;       ///< all five parts at this level; gearing stock
    double distance;       ///< m
    ShiftStyle style;
    int atLeast = -1, atMost = 101;

    bool met(double rate) const { return rate >= atLeast && rate <= atMost; }
};

/// Every cell in report order.
const std::vector<BalanceCell>& balanceCells();

/// The human reaction time a pro start draws for the player, s (uniform).
inline constexpr double kHumanReactionMin = 0.18, kHumanReactionMax = 0.35;

/// The player's win rate in per cent in `races` races of `cell` with `model`, seeded by
/// `seed` (the same seed, model and cell give the same rate whatever else is run). With
/// `proStart` every race is a pro start: the player reacts in a human time, the opponent
/// in one drawn from its row of the game's reaction table.
double cellWinRate(const Model& model, const BalanceCell& cell, int races, std::uint64_t seed, double dt,
                   bool proStart = false);

/// The whole mode. Returns the exit status.
int balanceMain(int argc, const char* const* argv);

} // namespace dragsim
