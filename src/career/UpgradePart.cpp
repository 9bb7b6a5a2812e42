#include "career/UpgradePart.h"

#include "career/ShowUpgradeCost.h"
#include "career/VehicleTuning.h"

// clang-format off
const std::array<UpgradePart, 5> kUpgradeParts = {{
    {"Engine", "ENGINE", &CarLevels::engineLevel, 650, &VehicleTuning::engineUpgradeCost,
     &VehicleTuning::TuneEngine, &ShowUpgradeCost::EngineLevel, &ShowUpgradeCost::EngineUpgradeCost,
     &ShowUpgradeCost::engineLevel, &ShowUpgradeCost::engineUpgradeCost},
    {"Transmission", "TRANSMISSION", &CarLevels::transmissionLevel, 450,
     &VehicleTuning::transmissionUpgradeCost, &VehicleTuning::TuneTransmission,
     &ShowUpgradeCost::TransmissionLevel, &ShowUpgradeCost::TransmissionUpgradeCost,
     &ShowUpgradeCost::transmissionLevel, &ShowUpgradeCost::transmissionUpgradeCost},
    {"Differential", "DIFFERENTIAL", &CarLevels::differentialLevel, 450,
     &VehicleTuning::differentialUpgradeCost, &VehicleTuning::TuneDifferential,
     &ShowUpgradeCost::DifferentialLevel, &ShowUpgradeCost::DifferentialUpgradeCost,
     &ShowUpgradeCost::differentialLevel, &ShowUpgradeCost::differentialUpgradeCost},
    {"Body", "BODY", &CarLevels::bodyLevel, 350, &VehicleTuning::bodyUpgradeCost,
     &VehicleTuning::TuneBody, &ShowUpgradeCost::BodyLevel, &ShowUpgradeCost::BodyUpgradeCost,
     &ShowUpgradeCost::bodyLevel, &ShowUpgradeCost::bodyUpgradeCost},
    {"Grip", "GRIP", &CarLevels::gripLevel, 350, &VehicleTuning::gripUpgradeCost,
     &VehicleTuning::TuneGrip, &ShowUpgradeCost::GripLevel, &ShowUpgradeCost::GripUpgradeCost,
     &ShowUpgradeCost::gripLevel, &ShowUpgradeCost::gripUpgradeCost},
}};
// clang-format on
