/*
 * Refreshes every part's level and price each frame by walking kUpgradeParts, whose entries name
 * this class's fields and texts through member pointers. No price is worked out here.
 */
#include "career/ShowUpgradeCost.h"

#include <string>

#include "career/UpgradePart.h"
#include "host/Host.h"
#include "profile/ProfileKeys.h"
#include "vehicle/TuningType.h"

void ShowUpgradeCost::onFrame() {
    host::ProfileStore& p = host().profile();
    currentCar = p.readInt(ProfileKeys::carNumber, 0);
    for (const UpgradePart& part : kUpgradeParts) {
        // Levels are stored per car, so a change of car shows on the next frame. The clamp keeps a
        // stored level within the tuning range.
        const std::int32_t level =
            clampTuningLevel(p.readInt(ProfileKeys::perCar(part.slot().levelKey, currentCar), 0));
        const std::int32_t price = *part.upgradeCost;
        this->*part.levelCopy = level;
        this->*part.costCopy = price;
        // At the top level the price text is emptied, though the copied cost field still takes the
        // price.
        const bool max = level >= kMaxLevel;
        if (host::Text* t = (this->*part.levelText).get())
            t->text = max ? "Max Level" : "Current Level " + std::to_string(level);
        if (host::Text* t = (this->*part.costText).get()) t->text = max ? "" : "$" + std::to_string(price);
    }
}

void ShowUpgradeCost::remapRefs(const host::CloneMap& map) {
    map(EngineLevel);
    map(EngineUpgradeCost);
    map(TransmissionLevel);
    map(TransmissionUpgradeCost);
    map(DifferentialLevel);
    map(DifferentialUpgradeCost);
    map(BodyLevel);
    map(BodyUpgradeCost);
    map(GripLevel);
    map(GripUpgradeCost);
}
