/*
 * Runs the shop as a loop through the profile: onBegin fixes which car is shown, and onFrame reads
 * its levels, derives prices and car level from them, and fits the car with matching tuning. A
 * purchase in Tune writes the new level and balance back, and the next frame recomputes the rest.
 * The prices are statics reached through kUpgradeParts, so other screens can read them.
 */
#include "career/VehicleTuning.h"

#include <algorithm>
#include <cmath>

#include "career/UpgradePart.h"
#include "data/CarTable.h"
#include "data/CareerPace.h"
#include "host/Host.h"
#include "profile/Saturating.h"
#include "vehicle/Car.h"

VehicleTuning::VehicleTuning() {
    transGearsLevel = ProfileKeys::kShowroomGearsDefault;
    differentialGearsLevel = ProfileKeys::kShowroomGearsDefault;
}

// Level 2, base price 650 and base level 3.7 give (2 + 1) × 650 = 1950, times 3 = 5850. The first
// product is made in 64 bits so that it can be clamped rather than overflow.
std::int32_t VehicleTuning::UpgradePrice(std::int32_t level, std::int32_t basePrice, float defaultLevel) {
    // Never below zero: a negative price would pay the player for buying.
    const std::int32_t stepPrice =
        Saturating::clampToInt32((std::int64_t(clampTuningLevel(level)) + 1) * basePrice);
    return saturatingMul(stepPrice, std::max(0, truncToInt32(defaultLevel)));
}

std::int32_t VehicleTuning::StepPrice(const host::ProfileStore& profile, std::int32_t level,
                                      std::int32_t basePrice, float defaultLevel) {
    // The truncated base level serves twice, as a factor in UpgradePrice and as the tier for the
    // pace.
    return CareerPace::Price(profile, UpgradePrice(level, basePrice, defaultLevel),
                             truncToInt32(defaultLevel));
}

float VehicleTuning::CarLevel(float defaultLevel, const CarLevels& levels) {
    // Eight steps on a base level of 3 give 3 + 8 × 0.03125 = 3.25.
    return defaultLevel + float(levels.upgradeSteps()) * kLevelPerStep;
}

void VehicleTuning::RateCar(host::ProfileStore& profile, std::int32_t number) {
    const CarRow* row = CarTable::find(number);
    if (!row || number == -1) return;
    const CarLevels levels = CarLevels::read(profile, number, ProfileKeys::kShowroomGearsDefault);
    const float level = CarLevel(row->defaultLevel, levels);
    profile.writeFloat(ProfileKeys::playerCarLevel, level);
    profile.writeFloat(ProfileKeys::playerCarLevelFloored, std::floor(level));
}

void VehicleTuning::onBegin() {
    host::Host& h = host();
    host::GameObject* shown = h.findWithTag("Player");
    playerCar = shown ? shown->getComponent<Car>() : nullptr;
    carNumber = h.profile().readInt(ProfileKeys::carNumber, 0);
    carDefaultLevel = h.profile().readFloat(ProfileKeys::carDefaultLevel, 0.0f);
}

void VehicleTuning::onFrame() {
    host::ProfileStore& p = host().profile();
    money = p.readInt(ProfileKeys::money, 0);
    // Assigns only the inherited CarLevels part, leaving money, prices and the car reference
    // alone. It must precede the prices and the car level, which are computed from these fields.
    static_cast<CarLevels&>(*this) = CarLevels::read(p, carNumber, ProfileKeys::kShowroomGearsDefault);

    for (const UpgradePart& part : kUpgradeParts)
        *part.upgradeCost = StepPrice(p, this->*part.level, part.basePrice, carDefaultLevel);

    playerCarLevel = CarLevel(carDefaultLevel, *this);
    p.writeFloat(ProfileKeys::playerCarLevel, playerCarLevel);
    playerCarLevelFloored = std::floor(playerCarLevel);
    p.writeFloat(ProfileKeys::playerCarLevelFloored, playerCarLevelFloored);

    InitializeCar();
}

void VehicleTuning::InitializeCar() {
    if (Car* car = playerCar.get()) applyTo(*car);
}

void VehicleTuning::Tune(const UpgradePart& part) {
    // A reference into this object, so the increment below changes the inherited field as well as
    // the value stored.
    std::int32_t& level = this->*part.level;
    const std::int32_t cost = *part.upgradeCost;
    if (money < cost) return;
    // Checked before anything changes, so a refused press costs nothing.
    if (level < 0 || level >= kMaxLevel) return;
    ++level;
    host::ProfileStore& p = host().profile();
    p.writeInt(ProfileKeys::perCar(part.slot().levelKey, carNumber), level);
    money = saturatingSub(money, cost);
    p.writeInt(ProfileKeys::money, money);
}

void VehicleTuning::TuneEngine() {
    // The index must match the part's row in kUpgradeParts.
    Tune(kUpgradeParts[0]);
}
void VehicleTuning::TuneTransmission() {
    Tune(kUpgradeParts[1]);
}
void VehicleTuning::TuneDifferential() {
    Tune(kUpgradeParts[2]);
}
void VehicleTuning::TuneBody() {
    Tune(kUpgradeParts[3]);
}
void VehicleTuning::TuneGrip() {
    Tune(kUpgradeParts[4]);
}

void VehicleTuning::remapRefs(const host::CloneMap& map) {
    map(playerCar);
}
