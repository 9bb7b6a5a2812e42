// Gearbox gearing preset: a shorter preset raises every ratio by the same share.
#pragma once

#include "vehicle/GearsTuningType.h"

class TransmissionGearsTuning {
public:
    explicit TransmissionGearsTuning(GearsTuningType level) : type(level) {}

    /// The level; nobody changes it after construction (build a new object instead).
    GearsTuningType type;

    /// Fraction added to every gearbox ratio.
    double GetPercentageIncrease() const;
};
