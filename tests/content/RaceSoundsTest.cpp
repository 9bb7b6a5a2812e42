// A race's sounds as the game asks for them (headless: cues and live values only, no
// samples): the start beeps with the countdown's own texts, the engines follow their
// cars with the listener's own the loud one, and a race makes no sound clip here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/EngineSound.h"
#include "race/RaceScreenFixture.h"

namespace {

class RaceSounds : public ::testing::Test, public RaceScreenFixture {};

TEST_F(RaceSounds, TheStartBeepsOnEachAmberAndHigherAtGreen) {
    h.loadScreen("CasualRace");
    std::vector<std::string> beeps;
    std::vector<std::string> shown;
    for (int i = 0; i < 60 * 6; ++i) {
        frame();
        for (const host::OneShot& s : h.audio().pending())
            if (s.cue == "Amber" || s.cue == "Green") {
                beeps.push_back(s.cue);
                shown.push_back(text("displayCountdown")->text);
            }
    }
    EXPECT_EQ(beeps, (std::vector<std::string>{"Amber", "Amber", "Amber", "Green"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "GO!"})) << "each beep with its text";
}

TEST_F(RaceSounds, EnginesFollowTheirCarsAndYourOwnIsTheLoudOne) {
    h.loadScreen("CasualRace");
    for (int i = 0; i < 60 * 7; ++i) frame(); // past the start
    Car* player = RaceLevel::playerCar.get();
    Car* opponent = RaceLevel::opponentCar.get();
    ASSERT_TRUE(player && opponent);
    auto* mine = player->gameObject().getComponent<EngineSound>();
    auto* theirs = opponent->gameObject().getComponent<EngineSound>();
    ASSERT_TRUE(mine && theirs);
    ASSERT_NE(mine->input, theirs->input) << "each car its own values";
    EXPECT_EQ(player->ThrottleSound->live, mine->input);
    EXPECT_TRUE(player->ThrottleSound->isPlaying());
    EXPECT_TRUE(player->ThrottleSound->spatial);
    // The design's pitch and volume stay as the car sets them.
    EXPECT_FLOAT_EQ(player->ThrottleSound->pitch, float(player->GetCurrentRPM()) / 2000.0f + 0.3f);
    EXPECT_FLOAT_EQ(player->ThrottleSound->volume, 0.45f);
    EXPECT_NEAR(mine->input->rpm, player->GetCurrentRPM(), 1.0) << "past the launch the voice is the engine";
    EXPECT_FLOAT_EQ(mine->input->level, 1.0f);
    EXPECT_FLOAT_EQ(theirs->input->level, theirs->otherLevel);
    EXPECT_LT(theirs->otherLevel, 1.0f);
    // The game made no samples: every source names a cue or carries live values.
    for (host::AudioSource* a : h.componentsOf<host::AudioSource>()) EXPECT_EQ(a->clip, nullptr) << a->cue;
}

} // namespace
