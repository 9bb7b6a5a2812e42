/*
 * Reads the current car's number, builds that car's keys from it and switches each mark by
 * comparing its index with the stored value. Nothing is cached here, so the marks follow a change
 * of car as well as a new choice. A stored value outside a row's range leaves that row with no
 * mark showing.
 */
#include "menus/ChoiceMarks.h"

#include <string>

#include "profile/ProfileKeys.h"

std::int32_t ChoiceMarks::StoredPaint(const host::ProfileStore& profile) {
    const std::int32_t car = profile.readInt(ProfileKeys::carNumber, 0);
    return profile.readInt(ProfileKeys::perCar(ProfileKeys::carColor, car), 0);
}

std::int32_t ChoiceMarks::StoredRim(const host::ProfileStore& profile) {
    const std::int32_t car = profile.readInt(ProfileKeys::carNumber, 0);
    return profile.readInt(ProfileKeys::perCar(ProfileKeys::carWheel, car), 0);
}

std::int32_t ChoiceMarks::StoredGearing(const host::ProfileStore& profile) {
    const std::int32_t car = profile.readInt(ProfileKeys::carNumber, 0);
    return profile.readInt(ProfileKeys::perCar(ProfileKeys::transGearsLevel, car),
                           ProfileKeys::kShowroomGearsDefault);
}

const char* ChoiceMarks::PaintName(std::int32_t paint) {
    static const char* const names[6] = {"BLUE", "RED", "WHITE", "GREY", "BLACK", "ORANGE"};
    return paint >= 0 && paint < 6 ? names[paint] : "";
}

void ChoiceMarks::onFrame() {
    const host::ProfileStore& profile = host().profile();
    const std::int32_t paint = StoredPaint(profile), rim = StoredRim(profile);
    // Compared as signed 64-bit, so a negative stored paint matches no index.
    for (size_t k = 0; k < paintMarks.size(); ++k)
        if (host::GameObject* m = paintMarks[k].get()) m->setActive(std::int64_t(k) == paint);
    // Rims count from 1: stored rim 4 shows rimMarks[3], while 0, the car's own wheels, shows
    // none.
    for (size_t k = 0; k < rimMarks.size(); ++k)
        if (host::GameObject* m = rimMarks[k].get()) m->setActive(std::int64_t(k) + 1 == rim);
    const std::int32_t gearing = StoredGearing(profile);
    for (size_t k = 0; k < gearMarks.size(); ++k)
        if (host::GameObject* m = gearMarks[k].get()) m->setActive(std::int64_t(k) == gearing);
    // Unlike an absent mark, an out-of-range paint still writes the text, as an empty string.
    if (host::Text* t = paintName.get()) t->text = PaintName(paint);
    if (host::Text* t = rimName.get())
        t->text = rim >= 1 && rim <= 9 ? "RIM " + std::to_string(rim) : std::string("OWN WHEELS");
}

void ChoiceMarks::remapRefs(const host::CloneMap& map) {
    for (auto& m : paintMarks) map(m);
    for (auto& m : rimMarks) map(m);
    for (auto& m : gearMarks) map(m);
    map(paintName);
    map(rimName);
}
