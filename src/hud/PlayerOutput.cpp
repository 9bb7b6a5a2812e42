#include "hud/PlayerOutput.h"

#include <string>

#include "vehicle/Car.h"

void PlayerOutput::onFrame() {
    Car* car = playerCar.get();
    if (!car) return;
    if (host::Text* t = textSpeed.get()) t->text = std::to_string(car->GetCurrentSpeedKMH()) + " KM/H";
    if (host::Text* t = textRPM.get()) t->text = std::to_string(car->GetCurrentRPM()) + " RPM";
    // The engaged gear, not the cluster's reading (which shows 1 while standing in neutral).
    if (host::Text* t = textGear.get()) t->text = std::to_string(car->GetCurrentGearActual()) + " GEAR";
}

void PlayerOutput::remapRefs(const host::CloneMap& map) {
    map(playerCar);
    map(textSpeed);
    map(textRPM);
    map(textGear);
}
