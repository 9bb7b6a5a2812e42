// Transmission upgrade: the gearbox always loses some torque, less at higher levels.
#pragma once

#include "vehicle/TuningType.h"

class TransmissionTuning {
public:
    explicit TransmissionTuning(TuningType level) : type(level) {}

    /// The level; nobody changes it after construction (build a new object instead).
    TuningType type;

    /// Fraction added to the gearbox's output torque; negative, a loss.
    double GetPercentageIncrease() const;
};
