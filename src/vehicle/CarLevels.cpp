/*
 * Drives loading, fitting and summing of a car's levels from one table of slots. Each slot joins a
 * profile key, a pointer to a CarLevels field and a lambda that replaces the matching tuning
 * object, so read, applyTo and upgradeSteps loop over the slots without naming a field. Values
 * travel from the profile into the fields, then through a range check into the car.
 */
#include "vehicle/CarLevels.h"

#include "host/ProfileStore.h"
#include "profile/ProfileKeys.h"
#include "vehicle/Car.h"

namespace {

TuningType level(std::int32_t v) {
    return static_cast<TuningType>(v);
}
GearsTuningType preset(std::int32_t v) {
    return static_cast<GearsTuningType>(v);
}

// Guards the enum casts in the slots' lambdas: a value of 3 passes for an upgrade (highest 6) but
// fails for a preset (highest 2).
bool inRange(const TuningSlot& slot, std::int32_t v) {
    return v >= 0 && v <= slot.highest();
}

} // namespace

// clang-format off
const std::array<TuningSlot, 7> kTuningSlots = {{
    {ProfileKeys::engineLevel, &CarLevels::engineLevel, false,
     [](Car& c, std::int32_t v) { c.engineTuning = EngineTuning(level(v)); }},
    {ProfileKeys::transmissionLevel, &CarLevels::transmissionLevel, false,
     [](Car& c, std::int32_t v) { c.transmissionTuning = TransmissionTuning(level(v)); }},
    {ProfileKeys::transGearsLevel, &CarLevels::transGearsLevel, true,
     [](Car& c, std::int32_t v) { c.transmissionGearsTuning = TransmissionGearsTuning(preset(v)); }},
    {ProfileKeys::differentialLevel, &CarLevels::differentialLevel, false,
     [](Car& c, std::int32_t v) { c.differentialTuning = DifferentialTuning(level(v)); }},
    {ProfileKeys::differentialGearsLevel, &CarLevels::differentialGearsLevel, true,
     [](Car& c, std::int32_t v) { c.differentialGearsTuning = DifferentialGearsTuning(preset(v)); }},
    {ProfileKeys::bodyLevel, &CarLevels::bodyLevel, false,
     [](Car& c, std::int32_t v) { c.bodyTuning = BodyTuning(level(v)); }},
    {ProfileKeys::gripLevel, &CarLevels::gripLevel, false,
     [](Car& c, std::int32_t v) { c.tiresTuning = TiresTuning(level(v)); }},
}};
// clang-format on

const TuningSlot& tuningSlot(std::int32_t CarLevels::*level) {
    for (const TuningSlot& slot : kTuningSlots)
        if (slot.level == level) return slot;
    return kTuningSlots[0]; // unreachable: every field has its slot
}

CarLevels CarLevels::read(const host::ProfileStore& profile, std::int32_t carNumber,
                          std::int32_t presetDefault) {
    CarLevels l;
    for (const TuningSlot& slot : kTuningSlots) {
        const std::int32_t stored =
            profile.readInt(ProfileKeys::perCar(slot.levelKey, carNumber), slot.preset ? presetDefault : 0);
        // A stored upgrade of 9 becomes 6 here, while a preset of 9 is kept and stopped only by
        // inRange in applyTo.
        l.*slot.level = slot.preset ? stored : clampTuningLevel(stored);
    }
    return l;
}

void CarLevels::applyTo(Car& car) const {
    for (const TuningSlot& slot : kTuningSlots)
        if (inRange(slot, this->*slot.level)) slot.fit(car, this->*slot.level);
}

std::int64_t CarLevels::upgradeSteps() const {
    // Presets select a gearing and are no steps: engine 2, grip 3 and transGearsLevel 2 give 5.
    std::int64_t steps = 0;
    for (const TuningSlot& slot : kTuningSlots)
        if (!slot.preset) steps += this->*slot.level;
    return steps;
}
