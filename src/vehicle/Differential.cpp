/*
 * Fixes the tuned ratio and torque fraction at construction: a ratio of 3.0 with a preset fraction
 * of 0.05 becomes 3.15.
 */
#include "vehicle/Differential.h"

Differential::Differential(double gearRatioFinalDrive_, const DifferentialTuning& differentialTuning,
                           const DifferentialGearsTuning& differentialGearsTuning)
    : torqueIncreaseRatioTuning(differentialTuning.GetPercentageIncrease()) {
    const double p = differentialGearsTuning.GetPercentageIncrease();
    gearRatioFinalDrive = gearRatioFinalDrive_ + gearRatioFinalDrive_ * p;
}
