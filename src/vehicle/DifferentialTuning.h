// Differential upgrade: loses torque up to level 4, breaks even at 5, gains at 6.
#pragma once

#include "vehicle/TuningType.h"

class DifferentialTuning {
public:
    explicit DifferentialTuning(TuningType level) : type(level) {}

    /// The level; nobody changes it after construction (build a new object instead).
    TuningType type;

    /// Fraction added to the differential's output torque.
    double GetPercentageIncrease() const;
};
