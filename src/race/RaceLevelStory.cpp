/*
 * Reads the car number and story event for the shared race set-up, then derives the opponent's
 * whole tuning from the event without random draws.
 */
#include "race/RaceLevelStory.h"

#include "host/Host.h"
#include "profile/ProfileKeys.h"
#include "state/CrossScreen.h"
#include "vehicle/Car.h"

void RaceLevelStory::onCreate() {
    carNumber = host().profile().readInt(ProfileKeys::carNumber, 0);
    storyDifficulty = CrossScreen::levelMenu.storyDifficulty;
    // Nothing to derive here: InitializeOpponent reads storyDifficulty directly, which is
    // therefore set before this call.
    setUpRace([] {});
}

void RaceLevelStory::InitializeOpponent() {
    Car* opponent = opponentCar.get();
    if (!opponent) return;
    const int s = storyDifficulty;
    opponentRpmTolerance = 10;
    engineLevel = s;
    transmissionLevel = s;
    transGearsLevel = static_cast<int>(GearsTuningType::ShortSportsSpec);
    differentialLevel = s;
    differentialGearsLevel = static_cast<int>(GearsTuningType::ShortSportsSpec);
    bodyLevel = s;
    gripLevel = s;
    // A level outside 0 to 6 leaves that tuning of the opponent as its template had it.
    applyTo(*opponent);
}
