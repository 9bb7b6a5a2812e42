// Both cars' time slips of one race, as the strip's timing system keeps them: the two
// runs, the green light, each car's reaction time (pro start), a red light, and the
// margin of victory. Recorded by the race from the cars' per-step state; a view of the
// race that decides nothing (the race reads the finish crossings for the pro-start
// winner, measured from green).
#pragma once

#include <optional>

#include "race/TimeSlip.h"

class RaceSlip {
public:
    /// Empty slips for a race of `raceDistance` metres.
    void Begin(double raceDistance, bool proStart);

    TimeSlip player, opponent;
    /// The player launches the car (pro start): reaction times are timed.
    bool proStart = false;
    /// When the tree showed green, seconds of the game clock.
    std::optional<double> greenTime;
    /// The player left before green.
    bool redLight = false;
    /// The race's verdict (once `decided`, at the player's finish), for the margin of
    /// victory and the win lights.
    bool playerWon = false;
    bool decided = false;
    /// Where the other car stood when each car crossed the finish, metres from the start line.
    std::optional<double> opponentDistanceAtPlayerFinish, playerDistanceAtOpponentFinish;

    /// Both cars' state at `time` (game-clock seconds), once per fixed step.
    void Record(double time, double playerDistance, double opponentDistance);

    /// Seconds from green to the car's launch (negative for a red light); pro start only.
    std::optional<double> Reaction(const TimeSlip& run) const;
    /// Seconds from green to the car's finish crossing: reaction time plus elapsed time.
    std::optional<double> FromGreen(const TimeSlip& run) const;
    /// The loser's finish crossing minus the winner's, seconds (negative when the race's
    /// whole-step verdict went to a car that crossed a fraction later).
    std::optional<double> MarginSeconds() const;
    /// How far the loser was from the line when the winner crossed it, metres.
    std::optional<double> MarginMetres() const;

    const TimeSlip& winner() const { return playerWon ? player : opponent; }
    const TimeSlip& loser() const { return playerWon ? opponent : player; }
};
