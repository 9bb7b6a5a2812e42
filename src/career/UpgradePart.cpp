/*
 * Builds the shop's "now → next" texts and holds the table that ties each part to its level,
 * price, handler and panel fields. NextStep calls a row's amount function twice, for the current
 * level and the one after, and each function asks a tuning object made for that level. Row order
 * matters: VehicleTuning picks its parts by index 0 to 4, and UpgradeEffects pairs its arrays with
 * the rows by position.
 */
#include "career/UpgradePart.h"

#include <cmath>
#include <cstdio>

#include "career/ShowUpgradeCost.h"
#include "career/VehicleTuning.h"
#include "host/DecimalText.h"
#include "vehicle/BodyTuning.h"
#include "vehicle/DifferentialTuning.h"
#include "vehicle/EngineTuning.h"
#include "vehicle/TiresTuning.h"
#include "vehicle/TransmissionTuning.h"

namespace {

/// A fraction as a signed percentage with at most one decimal: "+7.5%", "-10%", "0%".
std::string percent(double fraction) {
    // Scaling by 1000 before rounding keeps one decimal: 0.075 becomes 75, then 7.5.
    const double p = std::round(fraction * 1000.0) / 10.0;
    // A tiny negative fraction rounds to minus zero, which also equals 0.0 and so reads "0%". A
    // whole value such as -10 is shown without a decimal.
    return p == 0.0 ? "0%" : host::fixedText(p, p == std::floor(p) ? 0 : 1, true) + "%";
}

// Each part's amount at a level, from the very tuning objects the car is given.
std::string engineTorque(std::int32_t level, double) {
    // The level is cast unchecked; NextStep keeps it within 0 to kMaxLevel. The unnamed mass is
    // there so that every amount function fits the table's pointer type.
    return percent(EngineTuning(TuningType(level)).GetPercentageIncrease());
}
std::string gearboxTorque(std::int32_t level, double) {
    return percent(TransmissionTuning(TuningType(level)).GetPercentageIncrease());
}
std::string differentialTorque(std::int32_t level, double) {
    return percent(DifferentialTuning(TuningType(level)).GetPercentageIncrease());
}
std::string rollingWeight(std::int32_t level, double massKg) {
    // The body upgrade lightens only the mass the rolling friction feels.
    const double kg = massKg * (1.0 - BodyTuning(TuningType(level)).GetPercentageDecrease());
    // Rounded to whole kilograms and left without a unit, which the row adds once at the end: 1200
    // kg with a decrease of 0.05 gives "1140".
    return std::to_string(std::lround(kg));
}
std::string rollingFriction(std::int32_t level, double) {
    return host::fixedText(TiresTuning(TuningType(level)).GetRollingFrictionCoefficient(), 3);
}

} // namespace

std::string UpgradePart::NextStep(std::int32_t atLevel, double massKg) const {
    // The top level has no following step to compare with, so it must stop here before atLevel + 1
    // is turned into a tuning object.
    if (atLevel < 0 || atLevel >= kMaxLevel || !amount) return "";
    return std::string(effect) + " " + amount(atLevel, massKg) + " \u2192 " + amount(atLevel + 1, massKg) +
           std::string(unit);
}

// clang-format off
const std::array<UpgradePart, 5> kUpgradeParts = {{
    {"Engine", "ENGINE", &CarLevels::engineLevel, 650, &VehicleTuning::engineUpgradeCost,
     &VehicleTuning::TuneEngine, &ShowUpgradeCost::EngineLevel, &ShowUpgradeCost::EngineUpgradeCost,
     &ShowUpgradeCost::engineLevel, &ShowUpgradeCost::engineUpgradeCost, "TORQUE", engineTorque, ""},
    {"Transmission", "TRANSMISSION", &CarLevels::transmissionLevel, 450,
     &VehicleTuning::transmissionUpgradeCost, &VehicleTuning::TuneTransmission,
     &ShowUpgradeCost::TransmissionLevel, &ShowUpgradeCost::TransmissionUpgradeCost,
     &ShowUpgradeCost::transmissionLevel, &ShowUpgradeCost::transmissionUpgradeCost, "GEARBOX TORQUE",
     gearboxTorque, ""},
    {"Differential", "DIFFERENTIAL", &CarLevels::differentialLevel, 450,
     &VehicleTuning::differentialUpgradeCost, &VehicleTuning::TuneDifferential,
     &ShowUpgradeCost::DifferentialLevel, &ShowUpgradeCost::DifferentialUpgradeCost,
     &ShowUpgradeCost::differentialLevel, &ShowUpgradeCost::differentialUpgradeCost, "DIFF. TORQUE",
     differentialTorque, ""},
    {"Body", "BODY", &CarLevels::bodyLevel, 350, &VehicleTuning::bodyUpgradeCost,
     &VehicleTuning::TuneBody, &ShowUpgradeCost::BodyLevel, &ShowUpgradeCost::BodyUpgradeCost,
     &ShowUpgradeCost::bodyLevel, &ShowUpgradeCost::bodyUpgradeCost, "ROLLING MASS", rollingWeight, " kg"},
    {"Grip", "GRIP", &CarLevels::gripLevel, 350, &VehicleTuning::gripUpgradeCost,
     &VehicleTuning::TuneGrip, &ShowUpgradeCost::GripLevel, &ShowUpgradeCost::GripUpgradeCost,
     &ShowUpgradeCost::gripLevel, &ShowUpgradeCost::gripUpgradeCost, "ROLLING FRICTION", rollingFriction, ""},
}};
// clang-format on
