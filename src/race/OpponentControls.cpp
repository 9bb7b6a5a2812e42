#include "race/OpponentControls.h"

#include <cstdint>

#include "vehicle/Car.h"

OpponentControls::OpponentControls(Car* car, double distance, int tolerance)
    : opponentCar(car), raceDistance(distance), rpmTolerance(tolerance) {
    if (Car* c = opponentCar.get()) c->DisableCamera();
}

void OpponentControls::Step() {
    Car* car = opponentCar.get();
    if (car && waiting && StepClock() >= *leaveAt) {
        // Its reaction time has passed: it leaves on this step, as on the race's start.
        waiting = false;
        leave(*leaveAt);
        return;
    }
    if (!car || !raceStarted || raceEnded) return;
    if (car->GetCurrentDistance() >= raceDistance) raceEnded = true;
    GAS = 1;
    SHIFT_DOWN = 0;
    SHIFT_UP = 0;
    // Whole-number threshold, worked in 64 bits so odd template values cannot overflow.
    const std::int64_t threshold =
        static_cast<std::int64_t>(car->bestRPM) + 700 - static_cast<std::int64_t>(rpmTolerance);
    if (static_cast<std::int64_t>(car->GetCurrentRPM()) > threshold) SHIFT_UP = 1;
    ApplyControlsToCar(*car);
    UpdateRaceTime();
}

void OpponentControls::RaceStart() {
    const double now = StepClock();
    if (leaveAt && *leaveAt > now) {
        waiting = true;
        return;
    }
    leave(leaveAt ? *leaveAt : now);
}

void OpponentControls::leave(double time) {
    raceStarted = true;
    raceEnded = false;
    startTime = time;
}
