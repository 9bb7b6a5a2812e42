// One drag race between the player's car and an opponent, as the race screens run it:
// the player waits in neutral with the gas held through the countdown and is put into
// first gear at the start; the opponent waits in first gear without throttle, then
// drives at full throttle and shifts up above bestRPM + 700 - its RPM tolerance. Both
// clocks start together; the player wins ties. Both cars are the game's own Car
// components, stepped together in one headless host.
#pragma once

#include <string>
#include <vector>

#include "Args.h"
#include "Drive.h"

namespace dragsim {

struct Racer {
    std::string templateName;
    Levels levels;
};

/// How the player shifts: the RPM to shift above in each gear is asked for afresh
/// after every shift (so a driver can vary from shift to shift).
using ShiftTarget = std::function<int()>;

struct DuelResult {
    bool playerWon = false;
    double playerTime = 0.0, opponentTime = 0.0; ///< s; the opponent's only when it finished
    bool opponentFinished = false;
    std::vector<Sample> player, opponent; ///< every step, when asked for
};

/// Seconds of countdown before the start (the race screens' 4.25 s).
constexpr double kCountdownSeconds = 4.25;

/// Runs one race over `distance` metres. The opponent shifts up while its RPM is above
/// its bestRPM + 700 - `rpmTolerance`.
DuelResult duel(const Racer& player, const ShiftTarget& playerShift, const Racer& opponent, int rpmTolerance,
                double distance, double dt, bool keepSamples = false);

} // namespace dragsim
