/*
 * Looks up a body upgrade's fraction by level in one table.
 */
#include "vehicle/BodyTuning.h"

namespace {
constexpr TuningColumn kTable{0.0, {0.03, 0.06, 0.09, 0.12, 0.15}, 0.18};
} // namespace

double BodyTuning::GetPercentageDecrease() const {
    return kTable.at(type);
}
