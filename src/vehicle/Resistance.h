// The forces that hold a car back: aerodynamic drag and rolling friction, in N,
// negative (against the motion). Below a tiny speed neither acts, so a standing car
// stays put.
#pragma once

#include "vehicle/BodyTuning.h"
#include "vehicle/TiresTuning.h"

class Resistance {
public:
    static constexpr double airDensity = 1.225;                   ///< kg/m³
    static constexpr double vehicleFrontalAreaCoefficient = 0.85; ///< share of width × height facing the air
    static constexpr double tresholdVelocity = 0.0001;            ///< m/s; at or below it no force acts

    Resistance() = default;
    Resistance(double dragCoefficient, double vehicleWidth, double vehicleHeight, double vehicleMass,
               const BodyTuning& bodyTuning, const TiresTuning& tiresTuning);

    double dragCoefficient = 0.5;             ///< dimensionless
    double vehicleWidth = 1.5;                ///< m
    double vehicleHeight = 1.0;               ///< m
    double dragForce = 0.0;                   ///< N, last computation
    double vehicleMass = 1500.0;              ///< kg after the body upgrade; rolling friction only
    double rollingFrictionCoefficient = 0.02; ///< from the tire upgrade
    double rollingFrictionForce = 0.0;        ///< N, last computation

    /// Drag at `vehicleVelocity` m/s into dragForce.
    void ComputeDragForce(double vehicleVelocity) {
        const double v = vehicleVelocity;
        dragForce = v > tresholdVelocity ? -0.5 * dragCoefficient * airDensity * v * v *
                                               (vehicleFrontalAreaCoefficient * vehicleWidth * vehicleHeight)
                                         : 0.0;
    }
    /// Rolling friction into rollingFrictionForce; the same at every speed above the threshold.
    void ComputeRollingFrictionForce(double vehicleVelocity) {
        rollingFrictionForce =
            vehicleVelocity > tresholdVelocity ? rollingFrictionCoefficient * vehicleMass * (-9.8) : 0.0;
    }
    double GetDragForce() const { return dragForce; }
    double GetRollingFrictionForce() const { return rollingFrictionForce; }
};
