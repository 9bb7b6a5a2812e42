#include "vehicle/EngineTuning.h"

namespace {
// Stock engines give the curve as it is; each level adds 2.5 %.
constexpr TuningColumn kTable{0.0, {0.025, 0.05, 0.075, 0.10, 0.125}, 0.15};
} // namespace

double EngineTuning::GetPercentageIncrease() const {
    return kTable.at(type);
}
