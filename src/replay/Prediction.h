// What the game's own model says a car will do, run headless in a fresh host: the
// predicted 1/4-mile time and trap speed the dyno and the gearing screen show. The
// car (its template at the given levels) leaves from standstill in first gear at full
// throttle and shifts up on the first step its RPM shows the green window, exactly as
// `dragsim --car NAME <levels> --shift-rpm (green low - 1)` runs it, so the numbers are
// dragsim's.
#pragma once

#include <cstdint>
#include <string>

#include "vehicle/CarLevels.h"

struct Prediction {
    bool finished = false;     ///< the car covered the distance (a template exists and moves)
    double time = 0.0;         ///< s: the step length summed once per step, as dragsim sums it
    std::int32_t trapKmh = 0;  ///< km/h reading on the finishing step
    std::int32_t shiftRpm = 0; ///< RPM above which it shifted (the green window's low - 1)

    /// `templateName` at `levels` over `distance` m with `fixedStep` s steps.
    static Prediction Of(const std::string& templateName, const CarLevels& levels, double distance = 402.0,
                         float fixedStep = 0.02f);
};
