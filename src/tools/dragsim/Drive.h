// One car over a distance, driven by a shift rule, in a headless host of its own: the
// building block of the table, the balance report and the charts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Args.h"

class Car;

namespace dragsim {

/// Whether to ask for an up-shift now, from the RPM and gear the last step left.
using ShiftRule = std::function<bool(int rpm, int gear)>;

/// One sample of a run, for charts.
struct Sample {
    double time = 0.0; ///< s
    int gear = 0;
    int rpm = 0;
    int speedKmh = 0;
    double distance = 0.0; ///< m
};

struct DriveResult {
    bool finished = false;
    double time = 0.0;             ///< s, steps x step length
    int trapKmh = 0;               ///< km/h reading in the finishing step
    std::optional<double> time100; ///< s, first step reading 100 km/h or more
    std::vector<Sample> samples;   ///< every step, when asked for
};

/// Shift up whenever the RPM is above `rpm` (dragsim's constant shift point).
ShiftRule shiftAbove(int rpm);

/// Runs the template `car` (or "default") with `levels` over `distance` metres.
DriveResult drive(const std::string& car, const Levels& levels, double distance, double dt,
                  const ShiftRule& rule, bool keepSamples = false);

} // namespace dragsim
