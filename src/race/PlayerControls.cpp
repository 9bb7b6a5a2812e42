#include "race/PlayerControls.h"

#include "vehicle/Car.h"

PlayerControls::PlayerControls(Car* car, double distance) : playerCar(car), raceDistance(distance) {
    if (Car* c = playerCar.get()) c->EnableCamera();
}

void PlayerControls::Step() {
    Car* car = playerCar.get();
    if (!car) return;
    if (!raceStarted) {
        // Hold shift-down every step: the gearbox drops to neutral once the shift delay
        // allows and stays there, so gas during the countdown only revs the engine.
        SHIFT_UP = 0;
        SHIFT_DOWN = 1;
        ApplyControlsToCar(*car);
        return;
    }
    if (raceEnded) return; // the car keeps its last inputs; the clock stands still
    // The finishing step still applies the controls and counts its time.
    if (car->GetCurrentDistance() >= raceDistance) raceEnded = true;
    ApplyControlsToCar(*car);
    UpdateRaceTime();
}

void PlayerControls::RaceStart() {
    raceStarted = true;
    raceEnded = false;
    SHIFT_UP = 1;
    SHIFT_DOWN = 0;
    if (Car* car = playerCar.get()) ApplyControlsToCar(*car);
    // Not applied: exactly one of the car's steps sees the shift-up (neutral -> first);
    // the next Step hands the reset over.
    SHIFT_UP = 0;
}
