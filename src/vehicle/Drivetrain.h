// Engine, gearbox and final drive chained into one per-step computation: from the
// car's speed, the wheel radius and the driver's controls it updates the engine speed
// and the gear and gives the force the driven wheels push the car with.
#pragma once

#include <cstdint>
#include <vector>

#include "vehicle/Differential.h"
#include "vehicle/DifferentialGearsTuning.h"
#include "vehicle/DifferentialTuning.h"
#include "vehicle/Engine.h"
#include "vehicle/EngineTuning.h"
#include "vehicle/TorqueCurve.h"
#include "vehicle/Transmission.h"
#include "vehicle/TransmissionGearsTuning.h"
#include "vehicle/TransmissionTuning.h"

class Drivetrain {
public:
    /// An empty drivetrain (no curve, no gears) until a car builds its own.
    Drivetrain();
    Drivetrain(const TorqueCurve& torqueCurve, const std::vector<double>& gearRatios,
               double gearRatioFinalDrive, const EngineTuning& engineTuning,
               const TransmissionTuning& transmissionTuning,
               const TransmissionGearsTuning& transmissionGearsTuning,
               const DifferentialTuning& differentialTuning,
               const DifferentialGearsTuning& differentialGearsTuning);

    Engine engine;
    Transmission transmission;
    Differential differential;

    /// One fixed step: speed in m/s and wheel radius in m (single precision), throttle
    /// 0 to 1, shift commands pressed above 0. Result in N, see GetVehicleMovingForce.
    void ComputeVehicleMovingForce(float vehicleVelocity, float wheelRadius, double controlsThrottle,
                                   double controlsShiftUp, double controlsShiftDown);
    /// Driving force of the last step, N.
    double GetVehicleMovingForce() const { return vehicleMovingForce; }
    /// Road speed in m/s at which the engaged gear puts the engine at its last curve
    /// point; +infinity in neutral.
    double GetMaxVelocityAtCurrentGear(float wheelRadius) const;

    double GetCurrentRpm() const { return engine.GetCurrentRPM(); }
    double GetMaxRPM() const { return engine.GetMaxRPM(); }
    double GetMinRPM() const { return engine.GetMinRPM(); }
    std::int32_t GetCurrentGear() const { return transmission.GetCurrentGear(); }

private:
    double vehicleMovingForce = 0.0; ///< N
};
