/*
 * Runs one car at full throttle over a distance in a headless host of its own, asking the shift
 * rule before each fixed step, so the rule sees the readings the previous step left.
 */
#include "Drive.h"

#include "PhysicsRun.h"
#include "vehicle/Car.h"

namespace dragsim {

ShiftRule shiftAbove(int rpm) {
    return [rpm](int current, int) { return current > rpm; };
}

DriveResult drive(const std::string& name, const Levels& levels, double distance, double dt,
                  const ShiftRule& rule, bool keepSamples) {
    DriveResult result;
    std::unique_ptr<host::Host> h = makeHost(dt);
    Car* car = placeCar(*h, name, levels);
    // The default result goes back, with finished false and no samples.
    if (!car) return result;
    const double stepLength = static_cast<double>(h->time().fixedDeltaTime());
    for (std::int64_t step = 0; step < kMaxSteps; ++step) {
        car->SetControlsThrottle(1.0);
        car->SetControlsShiftUp(rule(car->GetCurrentRPM(), car->GetCurrentGearActual()) ? 1.0 : 0.0);
        car->SetControlsShiftDown(0.0);
        h->stepOnce();
        result.time += stepLength;
        // Set once: a car reading 99 and then 102 gets the time of the 102 step, since an exact
        // 100 may be skipped.
        if (!result.time100 && car->GetCurrentSpeedKMH() >= 100) result.time100 = result.time;
        if (keepSamples)
            result.samples.push_back({result.time, car->GetCurrentGearActual(), car->GetCurrentRPM(),
                                      car->GetCurrentSpeedKMH(), car->GetCurrentDistance()});
        if (car->GetCurrentDistance() >= distance) {
            result.finished = true;
            break;
        }
    }
    result.trapKmh = car->GetCurrentSpeedKMH();
    return result;
}

} // namespace dragsim
