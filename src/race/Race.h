// One drag race between the player's car and the opponent car over a fixed distance.
// Owns both drivers, relays the player's buttons, counts perfect shifts, times both
// cars, decides the winner when the player finishes, writes the results to the
// cross-screen statics and the profile, and 1.5 s later asks for "RaceResults".
// A plain object: the race screen builds it and steps it before the countdown.
#pragma once

#include <memory>

#include "host/Ref.h"
#include "race/OpponentControls.h"
#include "race/PlayerControls.h"
#include "race/RaceSlip.h"
#include "state/CrossScreen.h"

namespace host {
class Text;
}

class Race {
public:
    /// Stores the five values; the pause before the results is 1.5 s.
    Race(double raceDistance, Car* playerCar, Car* opponentCar, int rpmTolerance, host::Text* raceResults);

    /// Length of the strip in metres; the map offers 402 and 804.
    double raceDistance = 0.0;
    /// The result text of the screen ("1st!" / "2nd!").
    host::Ref<host::Text> display;
    /// The two cars, owned by the screen.
    host::Ref<Car> playerCar;
    host::Ref<Car> opponentCar;
    /// Handed to the opponent's driver, RPM.
    int opponentRpmTolerance = 0;
    /// Made by Prepare.
    std::unique_ptr<PlayerControls> player;
    std::unique_ptr<OpponentControls> opponent;
    /// Pause between the player's finish and the results screen, seconds: 1.5.
    float timeCooldown = 1.5f;
    /// The end of the pause has been fixed.
    bool initialized = false;
    /// End of the pause, seconds of the host clock.
    float endTime = 0.0f;
    /// The pause is running.
    bool startCountdown = false;
    /// The results screen has been requested.
    bool finished = false;

    /// The player launches the car on green (set before Prepare; off in the design's start).
    /// The winner is then the first car over the line measured from green, and a red
    /// light loses.
    bool proStart = false;
    /// With pro start: the opponent's reaction time, seconds after green (0 to about 0.6).
    double opponentReaction = 0.0;
    /// Both cars' time slips, recorded every step from the cars' state.
    RaceSlip slip;
    /// Record the slip (on in every race; the benchmark turns it off to weigh its cost).
    bool recordSlip = true;
    /// The slip of the last race, as it stood when the results screen was asked for.
    static inline RaceSlip lastSlip;

    // Cross-screen results, process-wide for the whole run, kept in CrossScreen::race
    // (their meaning and units: CrossScreen::RaceResults). Only perfectShifts is reset
    // (at the start); the rest keep what the last race wrote.
    static inline bool& playerWon = CrossScreen::race.playerWon;
    static inline bool& opponentWon = CrossScreen::race.opponentWon;
    static inline float& playerTime = CrossScreen::race.playerTime;
    static inline float& opponentTime = CrossScreen::race.opponentTime;
    static inline float& playerTimeCurrent = CrossScreen::race.playerTimeCurrent;
    static inline float& time100 = CrossScreen::race.time100;
    static inline float& opponentTime100 = CrossScreen::race.opponentTime100;
    static inline int& perfectShifts = CrossScreen::race.perfectShifts;

    /// Makes both drivers (player camera on, opponent camera off), hides the result text.
    void Prepare();
    /// Once per fixed step, before the countdown's Step.
    void Step();
    /// Called by the countdown when it ends.
    void RaceStart();
    /// Told by the countdown: from when a press of GAS launches the car (the first amber),
    /// seconds of the game clock.
    void TreeStarts(double time);

    // The player's buttons.
    /// Pressed now: at the moment the platform delivered the press being handled.
    void PlayerPressGas();
    /// Pressed at `time`, seconds of the game clock (tools that press between steps).
    void PlayerPressGasAt(double time);
    void PlayerReleaseGas();
    /// Also counts a perfect shift while the shift light shows green.
    void PlayerPressShiftUp();
    void PlayerReleaseShiftUp();
    void PlayerPressShiftDown();
    void PlayerReleaseShiftDown();

private:
    void noteLaunches();
};
