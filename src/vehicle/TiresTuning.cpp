/*
 * Maps the tire level to the coefficient Resistance uses for rolling friction.
 */
#include "vehicle/TiresTuning.h"

namespace {
constexpr TuningColumn kTable{0.020, {0.018, 0.016, 0.014, 0.012, 0.010}, 0.008};
} // namespace

double TiresTuning::GetRollingFrictionCoefficient() const {
    return kTable.at(type);
}
