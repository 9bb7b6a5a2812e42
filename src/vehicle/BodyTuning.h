// Body upgrade: a lighter body, which only the rolling friction feels.
#pragma once

#include "vehicle/TuningType.h"

class BodyTuning {
public:
    explicit BodyTuning(TuningType level) : type(level) {}

    /// The level; nobody changes it after construction (build a new object instead).
    TuningType type;

    /// Fraction taken off the mass that rolling friction acts on.
    double GetPercentageDecrease() const;
};
