// The finish-line marker: where it stands, and its way back to the map.
#include <gtest/gtest.h>

#include "race/RaceScreenFixture.h"

namespace {

class FinishLine : public ::testing::Test, public RaceScreenFixture {};

TEST_F(FinishLine, StandsAtTheFinishOfTheChosenDistance) {
    for (double length : {402.0, 804.0}) {
        LevelMenu::length = length;
        for (const char* screen : {"CasualRace", "StoryRace"}) {
            h.loadScreen(screen);
            frame();
            EXPECT_EQ(SetFinishVisual::distance, float(-length));
            EXPECT_EQ(h.find(content::raceNames::finishLine)->transform().position(),
                      (host::Vec3{-11.0f, 0.01f, float(-length)}))
                << screen;
        }
    }
}

// Pressed during the countdown: the map comes 3 s later and nothing is written.
TEST_F(FinishLine, ReturnDuringTheCountdownLeavesForTheMapAfterThreeSeconds) {
    h.loadScreen("CasualRace");
    run(1.0);
    const host::MemoryProfileStore::Map before = h.memoryProfile().values();
    tap("End");
    run(2.9);
    EXPECT_EQ(h.activeScreen(), "CasualRace");
    run(0.2);
    EXPECT_EQ(h.activeScreen(), "Map");
    EXPECT_EQ(h.memoryProfile().values().size(), before.size());
    for (auto& [key, value] : before) {
        ASSERT_TRUE(h.memoryProfile().has(key));
        EXPECT_EQ(h.memoryProfile().values().at(key).i, value.i) << key;
        EXPECT_EQ(h.memoryProfile().values().at(key).f, value.f) << key;
    }
}

// Pressed less than 3 s before the race asks for the results: the results come first
// and the map never does.
TEST_F(FinishLine, ResultsFirstCancelTheReturn) {
    h.loadScreen("CasualRace");
    bool pressed = false;
    for (int i = 0; i < 60 * 120 && h.activeScreen() != "RaceResults"; ++i) {
        frame();
        if (!pressed && Race::playerWon + Race::opponentWon > 0) {
            // The player has just finished: the results come 1.5 s later.
            tap("End");
            pressed = true;
        }
    }
    ASSERT_TRUE(pressed);
    ASSERT_EQ(h.activeScreen(), "RaceResults");
    run(5.0);
    EXPECT_EQ(h.activeScreen(), "RaceResults");
}

} // namespace
