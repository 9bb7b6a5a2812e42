/*
 * Looks up the torque fraction for an upgrade level, negative while the differential loses torque.
 */
#include "vehicle/DifferentialTuning.h"

namespace {
constexpr TuningColumn kTable{-0.10, {-0.08, -0.06, -0.04, -0.02, 0.0}, 0.02};
} // namespace

double DifferentialTuning::GetPercentageIncrease() const {
    return kTable.at(type);
}
