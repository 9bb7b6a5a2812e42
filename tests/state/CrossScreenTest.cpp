// The cross-screen state: one reset() puts back every value the owners publish under
// their own names, and a race screen's name finds its cars.
#include <gtest/gtest.h>

#include <string_view>

#include "career/PlayerStats.h"
#include "host/Host.h"
#include "hud/Cluster.h"
#include "hud/ShowVelocity.h"
#include "menus/InstantitiatePlayer.h"
#include "menus/LevelMenu.h"
#include "race/InstantitiateOpponent.h"
#include "race/InstantitiateOpponentStory.h"
#include "race/Race.h"
#include "race/RaceLevel.h"
#include "race/RaceLevelStory.h"
#include "state/CrossScreen.h"
#include "state/ScreenNames.h"
#include "vehicle/Car.h"

namespace {

// Every published value is first set to something other than its resting value, then one reset()
// runs, then each is read back. A value left at its default beforehand would pass even if reset()
// skipped it, so a newly published static needs a line in both halves.
TEST(CrossScreen, ResetPutsBackEveryValueTheOwnersPublish) {
    host::Host h;
    // Real components give the references below something to point at, so that finding them empty
    // later proves something.
    Car& car = h.createObject("Car").addComponent<Car>();
    ShowVelocity& needle = h.createObject("Needle").addComponent<ShowVelocity>();

    // The resting value here is 1, so a reset that merely zeroed everything would fail. The same
    // goes for length (402), carRank (1) and carNumber (-1).
    LevelMenu::difficulty = 3;
    LevelMenu::length = 804.0;
    LevelMenu::storyDifficulty = 5;
    LevelMenu::enemyCar = 4;
    LevelMenu::carRank = 7;
    LevelMenu::storyRevenue = 9000;
    LevelMenu::opponent1 = LevelMenu::opponent2 = LevelMenu::opponent3 = LevelMenu::opponent4 =
        LevelMenu::boss = 1;
    LevelMenu::opponent1Beaten = LevelMenu::opponent2Beaten = LevelMenu::opponent3Beaten = true;
    LevelMenu::opponent4Beaten = LevelMenu::bossBeaten = true;
    Race::playerWon = Race::opponentWon = true;
    Race::playerTime = Race::opponentTime = Race::playerTimeCurrent = 12.5f;
    Race::time100 = Race::opponentTime100 = 4.5f;
    Race::perfectShifts = 3;
    Cluster::shiftGreen = true;
    // Set to a live component, since a reference that was already empty would tell nothing about
    // reset().
    ShowVelocity::thisSpeedo = &needle;
    RaceLevel::playerCar = RaceLevel::opponentCar = &car;
    RaceLevelStory::playerCar = RaceLevelStory::opponentCar = &car;
    InstantitiatePlayer::car = InstantitiateOpponent::car = InstantitiateOpponentStory::car = &car;
    InstantitiatePlayer::carNumber = 12;
    InstantitiatePlayer::carBrand = "BMW";
    PlayerStats::money = 5000;
    PlayerStats::tokens = 2;

    // The host and both components are still alive here, so the references checked below can only
    // be empty because reset() cleared them, not because their objects were destroyed.
    CrossScreen::reset();

    EXPECT_EQ(LevelMenu::difficulty, 1);
    EXPECT_EQ(LevelMenu::length, 402.0);
    EXPECT_EQ(LevelMenu::storyDifficulty, 0);
    EXPECT_EQ(LevelMenu::enemyCar, 0);
    EXPECT_EQ(LevelMenu::carRank, 1);
    EXPECT_EQ(LevelMenu::storyRevenue, 0);
    // The loop copies the values, so a failure reports "marked" without saying which of the five
    // was left set.
    for (int marked : {LevelMenu::opponent1, LevelMenu::opponent2, LevelMenu::opponent3, LevelMenu::opponent4,
                       LevelMenu::boss})
        EXPECT_EQ(marked, 0);
    for (bool beaten : {LevelMenu::opponent1Beaten, LevelMenu::opponent2Beaten, LevelMenu::opponent3Beaten,
                        LevelMenu::opponent4Beaten, LevelMenu::bossBeaten})
        EXPECT_FALSE(beaten);
    EXPECT_FALSE(Race::playerWon);
    EXPECT_FALSE(Race::opponentWon);
    // Exact comparison is sound for these floats: 12.5 and 4.5 must be replaced by zero itself,
    // not by a result of arithmetic.
    for (float t : {Race::playerTime, Race::opponentTime, Race::playerTimeCurrent, Race::time100,
                    Race::opponentTime100})
        EXPECT_EQ(t, 0.0f);
    EXPECT_EQ(Race::perfectShifts, 0);
    EXPECT_FALSE(Cluster::shiftGreen);
    EXPECT_FALSE(ShowVelocity::thisSpeedo);
    // The list holds the addresses of the owners' references, so each check reads the static
    // itself. Two owners sharing one car are still checked separately.
    for (const host::Ref<Car>* r :
         {&RaceLevel::playerCar, &RaceLevel::opponentCar, &RaceLevelStory::playerCar,
          &RaceLevelStory::opponentCar, &InstantitiatePlayer::car, &InstantitiateOpponent::car,
          &InstantitiateOpponentStory::car})
        EXPECT_FALSE(*r);
    EXPECT_EQ(InstantitiatePlayer::carNumber, -1);
    EXPECT_EQ(InstantitiatePlayer::carBrand, "");
    EXPECT_EQ(PlayerStats::money, 0);
    EXPECT_EQ(PlayerStats::tokens, 0);
}

// Addresses are compared rather than contents, because two sets of cars that are both empty would
// look alike.
TEST(CrossScreen, EachRaceScreenFindsItsOwnCars) {
    EXPECT_EQ(CrossScreen::raceCarsOf("CasualRace"), &CrossScreen::raceLevel);
    EXPECT_EQ(CrossScreen::raceCarsOf("StoryRace"), &CrossScreen::raceLevelStory);
    // RaceLevel's and RaceLevelStory's statics are those cars, not copies.
    EXPECT_EQ(&RaceLevel::playerCar, &CrossScreen::raceLevel.playerCar);
    EXPECT_EQ(&RaceLevelStory::opponentCar, &CrossScreen::raceLevelStory.opponentCar);
    // Near misses count as other screens: a different case or a trailing space gives nullptr, so a
    // caller must be ready for no cars at all.
    for (std::string_view other : {"Map", "Garage", "RaceResults", "casualrace", "CasualRace ", ""})
        EXPECT_EQ(CrossScreen::raceCarsOf(other), nullptr) << other;
}

TEST(ScreenNames, RaceAndShowroomScreensExactlyAsWritten) {
    struct Case {
        std::string_view name;
        bool race, showroom;
    };
    // Each row gives the expected answer of both functions. "garage" rules out ignoring case, and
    // "StoryRace2" rules out matching only the start of a name.
    const Case table[] = {
        {"CasualRace", true, false}, {"StoryRace", true, false},     {"Garage", false, true},
        {"Upgrades", false, true},   {"Customization", false, true}, {"Tuning", false, true},
        {"Map", false, false},       {"CarDealer", false, false},    {"RaceResults", false, false},
        {"garage", false, false},    {"StoryRace2", false, false},   {"", false, false},
    };
    for (const Case& c : table) {
        EXPECT_EQ(ScreenNames::isRaceScreen(c.name), c.race) << c.name;
        EXPECT_EQ(ScreenNames::isShowroomScreen(c.name), c.showroom) << c.name;
    }
}

} // namespace
