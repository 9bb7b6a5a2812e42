#include "vehicle/Engine.h"

#include <utility>

#include "host/Time.h"

Engine::Engine(TorqueCurve torqueCurve_, EngineTuning tuning_)
    : torqueCurve(std::move(torqueCurve_)), minRPM(torqueCurve.GetMinRPM()), maxRPM(torqueCurve.GetMaxRPM()),
      tuning(tuning_) {}

void Engine::SetTorqueCurve(TorqueCurve value) {
    torqueCurve = std::move(value);
    minRPM = torqueCurve.GetMinRPM();
    maxRPM = torqueCurve.GetMaxRPM();
}

void Engine::SetInputFeedbackRPM(double rpm, double throttlePosition) {
    double target;
    if (rpm < 0.0) {
        const double dt = static_cast<double>(host::fixedDeltaTime());
        target =
            throttlePosition > 0.0 ? currentRPM + rpmIncreaseRate * dt : currentRPM - rpmDecreaseRate * dt;
    } else {
        // In gear the wheels drive the engine directly: no inertia, no slipping clutch.
        target = rpm;
    }
    // The clamp runs in single precision, as the game has always done it.
    const float value = static_cast<float>(target);
    const float lo = static_cast<float>(minRPM);
    const float hi = static_cast<float>(maxRPM);
    currentRPM = static_cast<double>(value < lo ? lo : (value > hi ? hi : value));
}

void Engine::ComputeOutputTorque(double throttlePosition) {
    const double t = torqueCurve.GetTorque(currentRPM) * throttlePosition;
    outputTorque = t + t * tuning.GetPercentageIncrease();
}
