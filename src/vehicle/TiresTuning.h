// Tire (grip) upgrade: answers the rolling-friction coefficient itself, not a fraction.
#pragma once

#include "vehicle/TuningType.h"

class TiresTuning {
public:
    explicit TiresTuning(TuningType level) : type(level) {}

    /// The level; nobody changes it after construction (build a new object instead).
    TuningType type;

    /// Rolling-friction coefficient, dimensionless (0.020 stock).
    double GetRollingFrictionCoefficient() const;
};
