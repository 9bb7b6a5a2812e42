// The engine of one car: its speed follows the wheels while a gear is engaged and
// revs freely in neutral, always held inside its torque curve; its torque is the
// curve's at that speed, times the throttle, plus the engine upgrade.
//
// The engine keeps its own copies of the curve and of the upgrade: the car's fields
// can be replaced later without touching a running engine.
#pragma once

#include "vehicle/EngineTuning.h"
#include "vehicle/TorqueCurve.h"

class Engine {
public:
    Engine(TorqueCurve torqueCurve, EngineTuning tuning);

    /// Speed update. `rpm` is the speed the gearbox derives from the wheels, or a
    /// negative value (−1) in neutral; throttle 0 to 1.
    void SetInputFeedbackRPM(double rpm, double throttlePosition);
    /// Torque at the current speed for this throttle, into `outputTorque`.
    void ComputeOutputTorque(double throttlePosition);

    const TorqueCurve& GetTorqueCurve() const { return torqueCurve; }
    double GetCurrentRPM() const { return currentRPM; }
    double GetOutputTorque() const { return outputTorque; }
    double GetMinRPM() const { return minRPM; }
    double GetMaxRPM() const { return maxRPM; }
    double GetRPMIncreaseRate() const { return rpmIncreaseRate; }
    double GetRPMDecreaseRate() const { return rpmDecreaseRate; }
    void SetRPMIncreaseRate(double value) { rpmIncreaseRate = value; }
    void SetRPMDecreaseRate(double value) { rpmDecreaseRate = value; }
    /// Replaces the curve; the speed range follows it.
    void SetTorqueCurve(TorqueCurve value);
    const EngineTuning& GetTuning() const { return tuning; }

private:
    double rpmIncreaseRate = 5000.0; ///< free-revving rise in neutral, RPM per second
    double rpmDecreaseRate = 3000.0; ///< free-revving fall in neutral, RPM per second
    TorqueCurve torqueCurve;
    double minRPM = 0.0;       ///< idle speed, the curve's first point, RPM
    double maxRPM = 0.0;       ///< the curve's last point, RPM
    double currentRPM = 0.0;   ///< RPM; 0 until the first speed update lifts it to minRPM
    double outputTorque = 0.0; ///< N·m handed to the gearbox by the last computation
    EngineTuning tuning;
};
