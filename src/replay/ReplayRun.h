// Re-running a recorded race on the game's own Race, Countdown and Car, in a fresh host
// whose clock and random generator start where the recorded race's did: the same two
// cars with the same levels, the countdown from the same clock, the player's events on
// the steps they reached the race, the opponent's tolerance. The physics is
// deterministic to the step, so a faithful replay ends with the very same outcome (times,
// winner, perfect shifts, both cars' final state), bit for bit; a tampered one does not.
//
// The screen of the re-run mirrors the race screens' order of hooks: the race component
// steps the race and the countdown first, then the player's car, then the opponent's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "race/RaceRecording.h"
#include "race/RaceSlip.h"
#include "vehicle/CarSample.h"

struct ReplayRun {
    /// The race could be set up: both templates exist and carry a car.
    bool ran = false;
    /// Why it could not, for a message.
    std::string problem;
    /// The race asked for its results within the step limit.
    bool finished = false;
    RaceOutcome outcome;
    /// Both cars' time slips as the re-run race kept them at the end.
    RaceSlip slip;
    /// Steps after the set-up on which the player's race started (the countdown ended, or
    /// the launch under pro start); 0 if not.
    std::int64_t raceStartStep = 0;
    /// Steps after the set-up on which the countdown ended; 0 if it did not.
    std::int64_t countdownEndStep = 0;
    /// Each car after every step from the set-up (index 0 is after the first step),
    /// when asked for.
    std::vector<CarSample> player, opponent;
    /// The green window of the player's car, RPM (for the telemetry chart).
    std::int32_t greenLow = 0, greenHigh = 0;
    /// The opponent's up-shift point, RPM (bestRPM + 700 - tolerance).
    std::int64_t opponentShiftRpm = 0;

    /// Re-runs `replay`; with `keepSamples` every step of both cars is kept.
    static ReplayRun Of(const RaceRecording& replay, bool keepSamples = false);

    /// The re-run ended exactly as the recording says it did.
    bool Reproduces(const RaceRecording& replay) const {
        return ran && finished && outcome == replay.outcome;
    }
};
