/*
 * Maps a race screen's name to its pair of cars, and resets the shared values by assigning
 * default-initialised ones.
 */
#include "state/CrossScreen.h"

#include "state/ScreenNames.h"

CrossScreen::RaceCars* CrossScreen::raceCarsOf(std::string_view screen) {
    if (screen == ScreenNames::casualRace) return &raceLevel;
    if (screen == ScreenNames::storyRace) return &raceLevelStory;
    return nullptr;
}

// A value added to the class needs its own line here.
void CrossScreen::reset() {
    levelMenu = {};
    raceLevel = {};
    raceLevelStory = {};
    race = {};
    cluster = {};
    showVelocity = {};
    instantitiatePlayer = {};
    instantitiateOpponent = {};
    instantitiateOpponentStory = {};
    playerStats = {};
}
