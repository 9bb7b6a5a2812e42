// dragsim --table: every model at stock, shifting in its green window, over 1/4 and
// 1/2 mile, with the best constant shift RPM found by a sweep.
#pragma once

#include <optional>
#include <string>

#include "Models.h"
#include "vehicle/ShiftLight.h"

namespace dragsim {

struct TableRow {
    const Model* model = nullptr;
    ShiftLight::RpmWindow window;      ///< the cluster's green window
    double quarter = 0.0, half = 0.0;  ///< s, green-window shifts
    int quarterTrap = 0, halfTrap = 0; ///< km/h
    std::optional<double> time100;     ///< s
    int bestShiftRPM = 0;              ///< the constant shift point with the quickest 1/4 mile
    double bestQuarter = 0.0;          ///< s, at that shift point
};

/// Shift up as soon as the RPM shows green (or has passed the window).
bool greenShift(const ShiftLight::RpmWindow& window, int rpm);

/// Measures one model. `dt` is the fixed step.
TableRow measure(const Model& model, double dt);

/// The whole mode: parse, measure every model, print. Returns the exit status.
int tableMain(int argc, const char* const* argv);

} // namespace dragsim
