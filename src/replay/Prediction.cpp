#include "replay/Prediction.h"

#include "replay/HeadlessHost.h"
#include "vehicle/Car.h"
#include "vehicle/ShiftLight.h"

namespace {
// As dragsim gives up on a car that cannot cover the distance.
constexpr std::int64_t kMaxSteps = 10'000'000;
} // namespace

Prediction Prediction::Of(const std::string& templateName, const CarLevels& levels, double distance,
                          float fixedStep) {
    Prediction p;
    HeadlessHost headless(fixedStep);
    host::Host& h = headless.get();
    host::GameObject* t = h.loadTemplate(templateName);
    Car* car = t ? h.instantiate(*t, host::Vec3{}, host::Quat::identity()).getComponent<Car>() : nullptr;
    if (!car) return p;
    levels.applyTo(*car);
    p.shiftRpm = ShiftLight::greenWindow(car->bestRPM).low - 1;
    const double stepLength = static_cast<double>(h.time().fixedDeltaTime());
    for (std::int64_t step = 0; step < kMaxSteps; ++step) {
        // The shift decision sees the RPM the previous step left, as a driver would.
        car->SetControlsThrottle(1.0);
        car->SetControlsShiftUp(car->GetCurrentRPM() > p.shiftRpm ? 1.0 : 0.0);
        car->SetControlsShiftDown(0.0);
        h.stepOnce();
        p.time += stepLength;
        if (car->GetCurrentDistance() >= distance) {
            p.finished = true;
            break;
        }
    }
    p.trapKmh = car->GetCurrentSpeedKMH();
    return p;
}
