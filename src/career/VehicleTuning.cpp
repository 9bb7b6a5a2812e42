#include "career/VehicleTuning.h"

#include <cmath>

#include "profile/ProfileKeys.h"
#include "profile/Saturating.h"
#include "host/Host.h"
#include "vehicle/Car.h"

std::int32_t VehicleTuning::UpgradePrice(std::int32_t level, std::int32_t basePrice, float defaultLevel) {
    const std::int32_t stepPrice = Saturating::clampToInt32((std::int64_t(level) + 1) * basePrice);
    return saturatingMul(stepPrice, truncToInt32(defaultLevel));
}

void VehicleTuning::onBegin() {
    host::Host& h = host();
    host::GameObject* shown = h.findWithTag("Player");
    playerCar = shown ? shown->getComponent<Car>() : nullptr;
    carNumber = h.profile().readInt(ProfileKeys::carNumber, 0);
    carDefaultLevel = h.profile().readFloat(ProfileKeys::carDefaultLevel, 0.0f);
}

void VehicleTuning::onFrame() {
    using namespace ProfileKeys;
    host::ProfileStore& p = host().profile();
    const std::int32_t n = carNumber;
    money = p.readInt(ProfileKeys::money, 0);
    engineLevel = p.readInt(perCar(ProfileKeys::engineLevel, n), 0);
    transmissionLevel = p.readInt(perCar(ProfileKeys::transmissionLevel, n), 0);
    transGearsLevel = p.readInt(perCar(ProfileKeys::transGearsLevel, n), kShowroomGearsDefault);
    differentialLevel = p.readInt(perCar(ProfileKeys::differentialLevel, n), 0);
    differentialGearsLevel = p.readInt(perCar(ProfileKeys::differentialGearsLevel, n), kShowroomGearsDefault);
    bodyLevel = p.readInt(perCar(ProfileKeys::bodyLevel, n), 0);
    gripLevel = p.readInt(perCar(ProfileKeys::gripLevel, n), 0);

    engineUpgradeCost = UpgradePrice(engineLevel, kEngineBasePrice, carDefaultLevel);
    transmissionUpgradeCost = UpgradePrice(transmissionLevel, kTransmissionBasePrice, carDefaultLevel);
    differentialUpgradeCost = UpgradePrice(differentialLevel, kDifferentialBasePrice, carDefaultLevel);
    bodyUpgradeCost = UpgradePrice(bodyLevel, kBodyBasePrice, carDefaultLevel);
    gripUpgradeCost = UpgradePrice(gripLevel, kGripBasePrice, carDefaultLevel);

    // Summed in 64 bits: stored levels are untrusted.
    const std::int64_t steps =
        std::int64_t(engineLevel) + transmissionLevel + differentialLevel + bodyLevel + gripLevel;
    playerCarLevel = carDefaultLevel + float(steps) * kLevelPerStep;
    p.writeFloat(ProfileKeys::playerCarLevel, playerCarLevel);
    playerCarLevelFloored = std::floor(playerCarLevel);
    p.writeFloat(ProfileKeys::playerCarLevelFloored, playerCarLevelFloored);

    InitializeCar();
}

void VehicleTuning::InitializeCar() {
    Car* car = playerCar.get();
    if (!car) return;
    auto upgrade = [](std::int32_t level) { return level >= 0 && level <= kMaxLevel; };
    auto preset = [](std::int32_t level) { return level >= 0 && level <= 2; };
    if (upgrade(engineLevel)) car->engineTuning = EngineTuning(TuningType(engineLevel));
    if (upgrade(transmissionLevel))
        car->transmissionTuning = TransmissionTuning(TuningType(transmissionLevel));
    if (preset(transGearsLevel))
        car->transmissionGearsTuning = TransmissionGearsTuning(GearsTuningType(transGearsLevel));
    if (upgrade(differentialLevel))
        car->differentialTuning = DifferentialTuning(TuningType(differentialLevel));
    if (preset(differentialGearsLevel))
        car->differentialGearsTuning = DifferentialGearsTuning(GearsTuningType(differentialGearsLevel));
    if (upgrade(bodyLevel)) car->bodyTuning = BodyTuning(TuningType(bodyLevel));
    if (upgrade(gripLevel)) car->tiresTuning = TiresTuning(TuningType(gripLevel));
}

void VehicleTuning::Tune(std::int32_t& level, std::int32_t cost, std::string_view keyName) {
    if (money < cost) return;
    if (level < 0 || level >= kMaxLevel) return;
    ++level;
    host::ProfileStore& p = host().profile();
    p.writeInt(ProfileKeys::perCar(keyName, carNumber), level);
    money = saturatingSub(money, cost);
    p.writeInt(ProfileKeys::money, money);
}

void VehicleTuning::TuneEngine() {
    Tune(engineLevel, engineUpgradeCost, ProfileKeys::engineLevel);
}
void VehicleTuning::TuneTransmission() {
    Tune(transmissionLevel, transmissionUpgradeCost, ProfileKeys::transmissionLevel);
}
void VehicleTuning::TuneDifferential() {
    Tune(differentialLevel, differentialUpgradeCost, ProfileKeys::differentialLevel);
}
void VehicleTuning::TuneBody() {
    Tune(bodyLevel, bodyUpgradeCost, ProfileKeys::bodyLevel);
}
void VehicleTuning::TuneGrip() {
    Tune(gripLevel, gripUpgradeCost, ProfileKeys::gripLevel);
}
