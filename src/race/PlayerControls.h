// The player's driver: the race writes the player's button presses into the inputs,
// and Step hands them to the player's car. Before the start it holds the gearbox in
// neutral so the gas only revs the engine; at the start one shift-up engages first.
//
// With pro start the player launches the car: the race's start (green) does not engage
// first gear; a press of GAS does, on the first fixed step at or after the press. A press
// from green on is a launch with its reaction time; a press after the tree's first amber
// and before green launches too, early: a red light. Presses before the first amber, and
// a hold kept from then through green, only rev the engine.
#pragma once

#include <optional>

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

    // --- Pro start -----------------------------------------------------------------------
    /// The player launches the car (off: the race's start launches it).
    bool proStart = false;
    /// From when a press launches the car (the first amber), seconds of the game clock.
    double treeStartTime = 0.0;
    /// When the tree showed green, seconds of the game clock.
    std::optional<double> greenTime;
    /// A press of GAS not yet acted on, seconds of the game clock.
    std::optional<double> pendingPress;
    /// The car left before green.
    bool redLight = false;

    /// Once per fixed step.
    void Step();
    /// When the countdown ends: the design's start, or green under pro start.
    void RaceStart() override;
    /// GAS pressed at `time` (game-clock seconds; the platform's moment of the press).
    void PressGasAt(double time);

private:
    void launch(double time);
};
