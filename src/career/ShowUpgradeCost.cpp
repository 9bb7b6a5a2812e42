#include "career/ShowUpgradeCost.h"

#include <string>

#include "profile/ProfileKeys.h"
#include "career/VehicleTuning.h"
#include "host/Host.h"

namespace {

void show(host::Text* levelText, host::Text* priceText, std::int32_t level, std::int32_t price) {
    const bool max = level > 5;
    if (levelText) levelText->text = max ? "Max Level" : "Current Level " + std::to_string(level);
    if (priceText) priceText->text = max ? "" : "$" + std::to_string(price);
}

} // namespace

void ShowUpgradeCost::onFrame() {
    using namespace ProfileKeys;
    host::ProfileStore& p = host().profile();
    currentCar = p.readInt(ProfileKeys::carNumber, 0);

    engineLevel = p.readInt(perCar(ProfileKeys::engineLevel, currentCar), 0);
    engineUpgradeCost = VehicleTuning::engineUpgradeCost;
    show(EngineLevel.get(), EngineUpgradeCost.get(), engineLevel, engineUpgradeCost);

    transmissionLevel = p.readInt(perCar(ProfileKeys::transmissionLevel, currentCar), 0);
    transmissionUpgradeCost = VehicleTuning::transmissionUpgradeCost;
    show(TransmissionLevel.get(), TransmissionUpgradeCost.get(), transmissionLevel, transmissionUpgradeCost);

    differentialLevel = p.readInt(perCar(ProfileKeys::differentialLevel, currentCar), 0);
    differentialUpgradeCost = VehicleTuning::differentialUpgradeCost;
    show(DifferentialLevel.get(), DifferentialUpgradeCost.get(), differentialLevel, differentialUpgradeCost);

    bodyLevel = p.readInt(perCar(ProfileKeys::bodyLevel, currentCar), 0);
    bodyUpgradeCost = VehicleTuning::bodyUpgradeCost;
    show(BodyLevel.get(), BodyUpgradeCost.get(), bodyLevel, bodyUpgradeCost);

    gripLevel = p.readInt(perCar(ProfileKeys::gripLevel, currentCar), 0);
    gripUpgradeCost = VehicleTuning::gripUpgradeCost;
    show(GripLevel.get(), GripUpgradeCost.get(), gripLevel, gripUpgradeCost);
}
