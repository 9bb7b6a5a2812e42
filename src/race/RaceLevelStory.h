// The story race screen's component. For now only its cross-screen cars: the
// instrument cluster reads them at its set-up on "StoryRace".
#pragma once

#include "host/Ref.h"

class Car;

class RaceLevelStory {
public:
    /// The two cars of the story race, set at the screen's set-up; they stay set
    /// (reading empty once the cars are gone) after the screen is left.
    static inline host::Ref<Car> playerCar;
    static inline host::Ref<Car> opponentCar;
};
