// The floor of the car's fixed step: the same arithmetic as Car::onFixedStep with its
// drivetrain and resistance (wheel speed, differential, gearbox, shift timer, engine
// speed and torque, drag, rolling friction, the step, the clamp to the gear's top speed
// and the readings), on plain locals in one function: no objects, no calls across
// files, no host. The benchmarks set the car's step against it.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

struct CarStepFloor {
    std::vector<double> curveRpm{1000, 3000, 4250, 5500}; ///< RPM, the stock car's curve
    std::vector<double> curveNm{200, 373, 300, 200};      ///< N·m
    std::vector<double> ratios{2.84, 1.55, 1.0, 0.7};     ///< gearbox, first gear first
    double finalDrive = 2.73;
    double mass = 1500.0;     ///< kg
    double dragArea = 0.6375; ///< 0.5 x Cd x rho x frontal area, m² (Cd 0.5, 1.5 m x 1.0 m x 0.85)
    double rolling = -294.0;  ///< N: 0.02 x 1500 kg x -9.8
    float wheelRadius = 0.3f; ///< m
    double dt = 0.02;         ///< s

    double v = 0.0; ///< m/s
    double rpm = 1000.0;
    double distance = 0.0;   ///< m
    double sinceShift = 1.0; ///< s
    int gear = 0;            ///< 0 neutral
    std::int32_t shownRpm = 0, shownKmh = 0;

    void step(double throttle, bool shiftUp) {
        const float wheelRpm = static_cast<float>(v) * 60.0f / ((wheelRadius + wheelRadius) * 3.1415927f);
        const double ratio = gear > 0 ? ratios[static_cast<std::size_t>(gear - 1)] : 0.0;
        const double gearboxRpm = gear > 0 ? static_cast<double>(wheelRpm) * finalDrive * ratio : -1.0;
        if (shiftUp && sinceShift > 0.3 && gear < static_cast<int>(ratios.size())) {
            ++gear;
            sinceShift = 0.0;
        } else {
            sinceShift += dt;
        }
        const double target = gearboxRpm < 0.0 ? rpm + 5000.0 * dt : gearboxRpm;
        const float clamped = static_cast<float>(target);
        const float lo = static_cast<float>(curveRpm.front()), hi = static_cast<float>(curveRpm.back());
        rpm = static_cast<double>(clamped < lo ? lo : (clamped > hi ? hi : clamped));
        double torque = 0.0;
        for (std::size_t i = 0; i + 1 < curveRpm.size(); ++i)
            if (curveRpm[i] <= rpm && rpm <= curveRpm[i + 1]) {
                torque = curveNm[i] + (curveNm[i + 1] - curveNm[i]) / (curveRpm[i + 1] - curveRpm[i]) *
                                          (rpm - curveRpm[i]);
                break;
            }
        const double wheelTorque = torque * throttle * ratio * finalDrive;
        const double drag = v > 0.0001 ? -dragArea * v * v : 0.0;
        const double roll = v > 0.0001 ? rolling : 0.0;
        v += (wheelTorque / static_cast<double>(wheelRadius) + drag + roll) / mass * dt;
        const double top = ratio > 0.0 ? curveRpm.back() / ratio / finalDrive * 2.0 * 3.1415927410125732 *
                                             static_cast<double>(wheelRadius) / 60.0
                                       : INFINITY;
        const float vf = static_cast<float>(v), vmax = static_cast<float>(top);
        v = static_cast<double>(vf < 0.0f ? 0.0f : (vf > vmax ? vmax : vf));
        distance += v * dt;
        shownRpm = static_cast<std::int32_t>(rpm);
        shownKmh = static_cast<std::int32_t>(std::nearbyint(static_cast<float>(v * 3.6)));
    }
};
