/*
 * Turns the gearing preset into the fraction Differential adds to its ratio.
 */
#include "vehicle/DifferentialGearsTuning.h"

namespace {
constexpr GearsTuningColumn kTable{0.05, 0.10};
} // namespace

double DifferentialGearsTuning::GetPercentageIncrease() const {
    return kTable.at(type);
}
