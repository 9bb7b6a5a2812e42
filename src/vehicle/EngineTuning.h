// Engine upgrade: the share of torque it adds on top of the curve.
#pragma once

#include "vehicle/TuningType.h"

class EngineTuning {
public:
    explicit EngineTuning(TuningType level) : type(level) {}

    /// The level; nobody changes it after construction (build a new object instead).
    TuningType type;

    /// Fraction added to the engine's output torque (0.025 is 2.5 %).
    double GetPercentageIncrease() const;
};
