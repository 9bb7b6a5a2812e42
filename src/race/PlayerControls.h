// The player's driver: the race writes the player's button presses into the inputs,
// and Step hands them to the player's car. Before the start it holds the gearbox in
// neutral so the gas only revs the engine; at the start one shift-up engages first.
#pragma once

#include "host/Ref.h"
#include "race/BasicControls.h"

class PlayerControls : public BasicControls {
public:
    /// Stores both and switches the car's camera and audio listener on.
    PlayerControls(Car* playerCar, double raceDistance);

    /// The player's car; owned by the screen.
    host::Ref<Car> playerCar;
    /// Length of the race in metres, 402 or 804.
    double raceDistance = 0.0;

    /// Once per fixed step.
    void Step();
    /// When the countdown ends.
    void RaceStart() override;
};
