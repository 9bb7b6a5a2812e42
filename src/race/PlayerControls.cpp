#include "race/PlayerControls.h"

#include "vehicle/Car.h"

PlayerControls::PlayerControls(Car* car, double distance) : playerCar(car), raceDistance(distance) {
    if (Car* c = playerCar.get()) c->EnableCamera();
}

void PlayerControls::PressGasAt(double time) {
    // Only a press counts, not a hold: a finger already down adds nothing.
    if (proStart && GAS == 0 && !raceStarted && !pendingPress) pendingPress = time;
    PressGas();
}

void PlayerControls::Step() {
    Car* car = playerCar.get();
    if (!car) return;
    if (!raceStarted && proStart && pendingPress) {
        const double press = *pendingPress;
        const double now = StepClock();
        if (press < treeStartTime) {
            pendingPress.reset(); // staging: the press only revs the engine
        } else if (greenTime ? press <= now : press < now) {
            // Before green a press exactly on this step's clock waits: this may be the
            // green step, and the start decides it.
            pendingPress.reset();
            redLight = !greenTime || press < *greenTime;
            launch(press);
            return;
        }
    }
    if (!raceStarted) {
        // Hold shift-down every step: the gearbox drops to neutral once the shift delay
        // allows and stays there, so gas during the countdown only revs the engine.
        SHIFT_UP = 0;
        SHIFT_DOWN = 1;
        ClearShiftLatches(); // a tap during the countdown is overwritten like a hold
        ApplyControlsToCar(*car);
        return;
    }
    if (raceEnded) return; // the car keeps its last inputs; the clock stands still
    // The finishing step still applies the controls and counts its time.
    if (car->GetCurrentDistance() >= raceDistance) raceEnded = true;
    ApplyControlsToCar(*car);
    ControlsApplied();
    UpdateRaceTime();
}

void PlayerControls::RaceStart() {
    if (!proStart) {
        launch(StepClock());
        return;
    }
    greenTime = StepClock();
    // A press on the green step's own clock is a launch with reaction time 0.
    if (!raceStarted && pendingPress && *pendingPress >= treeStartTime && *pendingPress <= *greenTime) {
        const double press = *pendingPress;
        pendingPress.reset();
        redLight = press < *greenTime;
        launch(press);
    }
}

void PlayerControls::launch(double time) {
    raceStarted = true;
    raceEnded = false;
    startTime = time;
    SHIFT_UP = 1;
    SHIFT_DOWN = 0;
    // The press that launches opens the throttle from the next step, as the countdown
    // opens it in the design's start: the engaging step is the same for every launch.
    const int gas = GAS;
    if (proStart) GAS = 0;
    if (Car* car = playerCar.get()) ApplyControlsToCar(*car);
    GAS = gas;
    // Not applied: exactly one of the car's steps sees the shift-up (neutral -> first);
    // the next Step hands the reset over.
    SHIFT_UP = 0;
    ClearShiftLatches();
}
