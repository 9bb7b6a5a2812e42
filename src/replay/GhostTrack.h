// A recorded run shown step for step beside a race as its ghost: the best run re-run
// headless (replay/ReplayRun), its player's car state after every step, lined up so that
// its countdown ends on the step the race's own countdown ends. The ghost's car is its
// player's alone: nothing else in its race touches it, so the line-up is exact.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "race/RaceRecording.h"
#include "vehicle/CarSample.h"

struct GhostTrack {
    /// The run's player's car after each step of its own race, from its set-up.
    std::vector<CarSample> samples;
    /// Steps after its set-up on which its countdown ended.
    std::int64_t ghostGreen = 0;
    /// Steps after the race's set-up on which the race's countdown ended, once it has.
    std::optional<std::int64_t> raceGreen;

    /// The run re-run; empty (no samples) when it cannot be.
    static GhostTrack Of(const RaceRecording& run);

    /// The ghost as it stands when step `step` of the race (counted from its set-up) has
    /// run: standing at the start until the race's countdown ends, then its own run.
    CarSample At(std::int64_t step) const;
};
