/*
 * Takes mass and rolling friction from the upgrades once, at construction; a body decrease of 0.1
 * turns 1500 kg into 1350 kg.
 */
#include "vehicle/Resistance.h"

Resistance::Resistance(double dragCoefficient_, double vehicleWidth_, double vehicleHeight_,
                       double vehicleMass_, const BodyTuning& bodyTuning, const TiresTuning& tiresTuning)
    : dragCoefficient(dragCoefficient_), vehicleWidth(vehicleWidth_), vehicleHeight(vehicleHeight_),
      vehicleMass(vehicleMass_ - bodyTuning.GetPercentageDecrease() * vehicleMass_),
      rollingFrictionCoefficient(tiresTuning.GetRollingFrictionCoefficient()) {}
