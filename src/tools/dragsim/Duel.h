// One drag race between the player's car and an opponent on the game's own Race and
// Countdown, stepped as a race screen steps them: the screen's component builds the
// race when the screen is created and steps the race, then the countdown, in every
// fixed step; the two cars are clones it makes, so they step after it. The player's
// driver presses shift-up before a step when its rule says so, as a finger on the
// button would; the opponent drives itself by the game's rule.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Args.h"
#include "Drive.h"

namespace dragsim {

struct Racer {
    std::string templateName;
    Levels levels;
};

/// How the player shifts: asked before every step of the race whether shift-up is held,
/// with the RPM and gear the last step left and the race clock in s.
using ShiftDecision = std::function<bool(int rpm, int gear, double clock)>;

struct DuelResult {
    bool raced = false;                          ///< both cars were placed and the player finished
    bool playerWon = false;                      ///< as the race decided it
    double playerTime = 0.0, opponentTime = 0.0; ///< s; the opponent's clock when the player finished
    std::vector<Sample> player, opponent;        ///< every step from the start, when asked for
};

/// A pro start: the player launches `playerReaction` s after green (negative: a red
/// light), the opponent `opponentReaction` s after it.
struct ProStart {
    double playerReaction = 0.25;
    double opponentReaction = 0.25;
};

/// Runs one race over `distance` metres, with the auto start or a pro start. With
/// `keepSamples` the run goes on until the opponent has finished too (or the race asks
/// for its results screen).
DuelResult duel(const Racer& player, const ShiftDecision& playerShift, const Racer& opponent,
                int rpmTolerance, double distance, double dt, bool keepSamples = false,
                const std::optional<ProStart>& proStart = std::nullopt);

} // namespace dragsim
