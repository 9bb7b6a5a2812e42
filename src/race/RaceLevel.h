// The casual race screen's component. For now only its cross-screen cars: the
// instrument cluster reads them at its set-up on "CasualRace".
#pragma once

#include "host/Ref.h"

class Car;

class RaceLevel {
public:
    /// The two cars of the casual race, set at the screen's set-up; they stay set
    /// (reading empty once the cars are gone) after the screen is left.
    static inline host::Ref<Car> playerCar;
    static inline host::Ref<Car> opponentCar;
};
