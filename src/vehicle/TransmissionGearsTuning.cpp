/*
 * Picks the gearing preset's ratio increase, an eighth or a quarter.
 */
#include "vehicle/TransmissionGearsTuning.h"

namespace {
constexpr GearsTuningColumn kTable{0.125, 0.25};
} // namespace

double TransmissionGearsTuning::GetPercentageIncrease() const {
    return kTable.at(type);
}
