/*
 * Each frame, onFrame reads the current car's two gearing presets from the profile and puts the
 * gearbox one into words. The three TuneGearingSpecs methods share choose, which stores one preset
 * under both of the car's keys, so the next frame's read finds what was chosen.
 */
#include "career/TuneGears.h"

#include "host/Host.h"
#include "profile/ProfileKeys.h"

void TuneGears::onFrame() {
    host::ProfileStore& p = host().profile();
    // Read before the presets, because the number is part of both per-car keys; choose later
    // writes under this same number.
    carNumber = p.readInt(ProfileKeys::carNumber, 0);
    differentialGearsLevel = p.readInt(ProfileKeys::perCar(ProfileKeys::differentialGearsLevel, carNumber),
                                       ProfileKeys::kShowroomGearsDefault);
    transGearsLevel = p.readInt(ProfileKeys::perCar(ProfileKeys::transGearsLevel, carNumber),
                                ProfileKeys::kShowroomGearsDefault);
    host::Text* text = gearMode.get();
    if (!text) return;
    switch (transGearsLevel) {
    case 0:
        text->text = "Long Range";
        break;
    case 1:
        text->text = "Medium Range";
        break;
    case 2:
        text->text = "Low Range";
        break;
    default:
        break; // a preset the game does not know keeps the text
    }
}

void TuneGears::choose(std::int32_t preset) {
    host::ProfileStore& p = host().profile();
    transGearsLevel = preset;
    // Setting the field alone would not last: onFrame overwrites it from the profile.
    p.writeInt(ProfileKeys::perCar(ProfileKeys::transGearsLevel, carNumber), preset);
    differentialGearsLevel = preset;
    p.writeInt(ProfileKeys::perCar(ProfileKeys::differentialGearsLevel, carNumber), preset);
}

void TuneGears::TuneGearingSpecs1() {
    choose(0);
}
void TuneGears::TuneGearingSpecs2() {
    choose(1);
}
void TuneGears::TuneGearingSpecs3() {
    choose(2);
}

void TuneGears::remapRefs(const host::CloneMap& map) {
    map(gearMode);
}
