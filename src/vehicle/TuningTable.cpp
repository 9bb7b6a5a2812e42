// Every tuning class's values, in one table per kind of level: a row per upgrade level
// (engine, transmission, differential, body, tires) and a row per gearing preset
// (gearbox, final drive). Stored levels are untrusted, so a value outside the rows
// gives the stock row: level 0 for upgrades, the stock preset (adds nothing) for gearing.
#include "vehicle/BodyTuning.h"
#include "vehicle/DifferentialGearsTuning.h"
#include "vehicle/DifferentialTuning.h"
#include "vehicle/EngineTuning.h"
#include "vehicle/TiresTuning.h"
#include "vehicle/TransmissionGearsTuning.h"
#include "vehicle/TransmissionTuning.h"

namespace {

struct UpgradeRow {
    double engine;       ///< fraction added to the engine's torque: 2.5 % a level
    double transmission; ///< fraction added to the gearbox's torque: always a loss, 13 % stock
    double differential; ///< fraction added to the differential's torque: even at level 5
    double body;         ///< fraction taken off the mass rolling friction acts on
    double tires;        ///< the rolling-friction coefficient itself
};

// clang-format off
constexpr UpgradeRow kUpgradeRows[kMaxLevel + 1] = {
    // engine transmission differential body  tires
    {0.0,     -0.13,       -0.10,       0.0,  0.020}, // Level0Stock
    {0.025,   -0.12,       -0.08,       0.03, 0.018}, // Level1StreetSpec
    {0.05,    -0.11,       -0.06,       0.06, 0.016}, // Level2TunerSpec
    {0.075,   -0.10,       -0.04,       0.09, 0.014}, // Level3SportsSpec
    {0.10,    -0.09,       -0.02,       0.12, 0.012}, // Level4RaceSpec
    {0.125,   -0.08,       0.0,         0.15, 0.010}, // Level5DragSpec
    {0.15,    -0.07,       0.02,        0.18, 0.008}, // Level6MagicSpec
};
// clang-format on

struct PresetRow {
    double gearbox;    ///< fraction added to every gearbox ratio
    double finalDrive; ///< fraction added to the final-drive ratio
};

constexpr PresetRow kPresetRows[kMaxPreset + 1] = {
    {0.0, 0.0},    // Stock
    {0.125, 0.05}, // ShortSportsSpec
    {0.25, 0.10},  // ShortDragSpec
};

const UpgradeRow& row(TuningType type) {
    const auto level = static_cast<std::int32_t>(type);
    return kUpgradeRows[level >= 0 && level <= kMaxLevel ? level : 0];
}

const PresetRow& row(GearsTuningType type) {
    const auto preset = static_cast<std::int32_t>(type);
    return kPresetRows[preset >= 0 && preset <= kMaxPreset ? preset : 0];
}

} // namespace

double EngineTuning::GetPercentageIncrease() const {
    return row(type).engine;
}
double TransmissionTuning::GetPercentageIncrease() const {
    return row(type).transmission;
}
double DifferentialTuning::GetPercentageIncrease() const {
    return row(type).differential;
}
double BodyTuning::GetPercentageDecrease() const {
    return row(type).body;
}
double TiresTuning::GetRollingFrictionCoefficient() const {
    return row(type).tires;
}
double TransmissionGearsTuning::GetPercentageIncrease() const {
    return row(type).gearbox;
}
double DifferentialGearsTuning::GetPercentageIncrease() const {
    return row(type).finalDrive;
}
