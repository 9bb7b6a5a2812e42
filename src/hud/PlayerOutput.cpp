/*
 * Pulls three readings from one car each frame and hands each to its own cached readout, together
 * with a function that adds the unit word.
 */
#include "hud/PlayerOutput.h"

#include <string>

#include "vehicle/Car.h"

void PlayerOutput::onFrame() {
    Car* car = playerCar.get();
    // With no car the method leaves early, so the texts keep what they last showed.
    if (!car) return;
    shownSpeed_.show(textSpeed.get(), car->GetCurrentSpeedKMH(),
                     [](std::int32_t n) { return std::to_string(n) + " KM/H"; });
    shownRpm_.show(textRPM.get(), car->GetCurrentRPM(),
                   [](std::int32_t n) { return std::to_string(n) + " RPM"; });
    // The engaged gear, not the cluster's reading (which shows 1 while standing in neutral).
    shownGear_.show(textGear.get(), car->GetCurrentGearActual(),
                    [](std::int32_t n) { return std::to_string(n) + " GEAR"; });
}

void PlayerOutput::remapRefs(const host::CloneMap& map) {
    map(playerCar);
    map(textSpeed);
    map(textRPM);
    map(textGear);
}
