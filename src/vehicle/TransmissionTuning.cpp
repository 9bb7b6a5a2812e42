#include "vehicle/TransmissionTuning.h"

namespace {
// A gearbox never gains torque: 13 % lost stock, 7 % at the top level.
constexpr TuningColumn kTable{-0.13, {-0.12, -0.11, -0.10, -0.09, -0.08}, -0.07};
} // namespace

double TransmissionTuning::GetPercentageIncrease() const {
    return kTable.at(type);
}
