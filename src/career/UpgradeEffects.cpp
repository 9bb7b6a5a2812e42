/*
 * Each frame this combines the stored levels and money with the prices VehicleTuning last
 * computed, and fills a text, a button and a caption per part. It only reads the profile; buying
 * stays with VehicleTuning::Tune.
 */
#include "career/UpgradeEffects.h"

#include "career/UpgradePart.h"
#include "profile/ProfileKeys.h"
#include "vehicle/Car.h"
#include "vehicle/CarLevels.h"

void UpgradeEffects::onFrame() {
    const host::ProfileStore& profile = host().profile();
    const std::int32_t car = profile.readInt(ProfileKeys::carNumber, 0);
    const std::int32_t money = profile.readInt(ProfileKeys::money, 0);
    const CarLevels levels = CarLevels::read(profile, car, ProfileKeys::kShowroomGearsDefault);
    // Stays 0 when no tagged car is found, so the body's text then reads "ROLLING MASS 0 → 0 kg".
    double massKg = 0.0;
    if (host::GameObject* shown = host().findWithTag("Player"))
        if (Car* c = shown->getComponent<Car>()) massKg = double(c->vehicleMass);
    for (size_t k = 0; k < kUpgradeParts.size(); ++k) {
        const UpgradePart& part = kUpgradeParts[k];
        const std::int32_t level = levels.*part.level;
        const bool atTop = level < 0 || level >= kMaxLevel;
        if (host::Text* t = nextStep[k].get()) t->text = part.NextStep(level, massKg);
        // Money equal to the price is enough, matching the test in Tune.
        if (host::Button* b = buttons[k].get()) b->interactable = !atTop && money >= *part.upgradeCost;
        if (host::Text* t = captions[k].get()) t->text = atTop ? "MAX" : "UPGRADE";
    }
}

void UpgradeEffects::remapRefs(const host::CloneMap& map) {
    for (auto& r : nextStep) map(r);
    for (auto& r : buttons) map(r);
    for (auto& r : captions) map(r);
}
