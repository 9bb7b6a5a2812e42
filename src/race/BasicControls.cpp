/*
 * Passes a driver's requests to the car and keeps the race clock. ControlsApplied has to come
 * after ApplyControlsToCar, or a waiting release would erase a tap the car never saw.
 */
#include "race/BasicControls.h"

#include <utility>

#include "host/Time.h"
#include "vehicle/Car.h"

void BasicControls::ApplyControlsToCar(Car& car) const {
    car.SetControlsThrottle(GAS != 0 ? 1.0 : 0.0);
    car.SetControlsShiftUp(SHIFT_UP != 0 ? 1.0 : 0.0);
    car.SetControlsShiftDown(SHIFT_DOWN != 0 ? 1.0 : 0.0);
}

void BasicControls::UpdateRaceTime() {
    raceTime += static_cast<double>(host::fixedDeltaTime());
}

double BasicControls::StepClock(int stepsBack) {
    const host::Time& t = host::time();
    return static_cast<double>(t.fixedStepCount() - stepsBack) * static_cast<double>(t.fixedDeltaTime());
}

void BasicControls::ControlsApplied() {
    for (auto [request, latch] :
         {std::pair{&SHIFT_UP, &shiftUpLatch}, std::pair{&SHIFT_DOWN, &shiftDownLatch}}) {
        // A held shift stays at 1; its later release then clears it at once.
        if (latch->releaseDue) *request = 0;
        *latch = ShiftLatch{};
    }
}
