/*
 * Turns the chosen difficulty into a band of levels, draws the opponent's tuning at random from it
 * and applies it to the car.
 */
#include "race/RaceLevel.h"

#include "host/Host.h"
#include "profile/ProfileKeys.h"
#include "state/CrossScreen.h"
#include "vehicle/Car.h"

void RaceLevel::onBegin() {
    carNumber = host().profile().readInt(ProfileKeys::carNumber, 0);
    difficulty = CrossScreen::levelMenu.difficulty;
    setUpRace([this] {
        // Difficulty 1, 2 or 3 gives 0, 2 or 4; another value leaves tuneIndex as it was.
        if (difficulty >= 1 && difficulty <= 3) tuneIndex = (difficulty - 1) * 2;
    });
}

void RaceLevel::InitializeOpponent() {
    Car* opponent = opponentCar.get();
    if (!opponent) return;
    host::Random& rnd = host().random();
    const int d = difficulty;
    const int T = tuneIndex;
    // A difficulty the map never sets (0 or below) would divide by zero; such a race
    // gets the easy tolerance.
    const int divisor = d >= 1 ? d : 1;
    // Integer division gives bounds of 50 and 60 on Easy, 25 and 30 on Medium, 16 and 20 on Hard.
    opponentRpmTolerance = rnd.range(50 / divisor, 60 / divisor);
    engineLevel = rnd.range(T, T + 2);
    transmissionLevel = rnd.range(T, T + 2);
    transGearsLevel = static_cast<int>(GearsTuningType::ShortDragSpec);
    differentialLevel = rnd.range(T, T + 2);
    differentialGearsLevel = static_cast<int>(GearsTuningType::ShortDragSpec);
    bodyLevel = rnd.range(T, T + 3);
    gripLevel = rnd.range(T, T + 2);
    applyTo(*opponent);
}
