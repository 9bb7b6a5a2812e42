// The computer's driver: full throttle from the start and an up-shift request while
// the engine runs above bestRPM + 700 - rpmTolerance.
#pragma once

#include <optional>

#include "host/Ref.h"
#include "race/BasicControls.h"

class OpponentControls : public BasicControls {
public:
    /// Stores all three and switches the car's camera and audio listener off.
    OpponentControls(Car* opponentCar, double raceDistance, int rpmTolerance);

    /// The opponent's car; owned by the screen.
    host::Ref<Car> opponentCar;
    /// Length of the race in metres, 402 or 804.
    double raceDistance = 0.0;
    /// RPM below bestRPM + 700 at which the opponent shifts up; smaller shifts later. 10 to 59 in play.
    int rpmTolerance = 0;

    /// With pro start: when the opponent leaves, seconds of the game clock (its reaction
    /// after green); none leaves at the race's start.
    std::optional<double> leaveAt;

    /// Once per fixed step.
    void Step();
    /// When the countdown ends; the next Step gives full throttle. With `leaveAt` later
    /// than now it waits until the first step at or after it.
    void RaceStart() override;

private:
    void leave(double time);
    bool waiting = false;
};
