// Final-drive gearing preset.
#pragma once

#include "vehicle/GearsTuningType.h"

class DifferentialGearsTuning {
public:
    explicit DifferentialGearsTuning(GearsTuningType level) : type(level) {}

    /// The level; nobody changes it after construction (build a new object instead).
    GearsTuningType type;

    /// Fraction added to the final-drive ratio.
    double GetPercentageIncrease() const;
};
