// The start countdown: its windows on the host clock, exact bounds, the end and the
// start of the race, long fixed steps, and the hidden gas button.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "race/RaceRig.h"

namespace {

const host::Color kWhite = host::Color::rgba8(255, 255, 255, 255);
const host::Color kGreen = host::Color::rgba8(0, 219, 0, 255);

// A countdown on a bare race (no cars) whose clock the test sets directly.
class CountdownClock : public ::testing::Test {
protected:
    void SetUp() override {
        rig::resetStatics();
        text = &h.createObject("CountdownText").addComponent<host::Text>();
        gas = &h.createObject("GasButton");
        gas->tag = "Accelerator";
        race.Prepare();
        at(0.0f);
        countdown.Begin();
    }
    void TearDown() override { rig::resetStatics(); }
    /// Sets the host clock as the step in progress would see it.
    void at(float t) { h.time().setFrame(0.0f, static_cast<double>(t)); }

    host::Host h;
    host::Text* text = nullptr;
    host::GameObject* gas = nullptr;
    Race race{402.0, nullptr, nullptr, 10, nullptr};
    Countdown countdown{nullptr, &race};
};

struct Window {
    float t;
    const char* text;
    bool green;
};

TEST_F(CountdownClock, EachWindowShowsItsTextInItsColour) {
    countdown.display = text;
    const std::vector<Window> table = {
        {0.10f, "", false}, {0.50f, "GET READY!", false}, {1.00f, "", false}, {1.40f, "3", false},
        {1.80f, "", false}, {2.20f, "2", false},          {2.70f, "", false}, {3.10f, "1", false},
        {3.50f, "", false}, {3.90f, "GO!", true},
    };
    text->text = "left over from the screen";
    for (const Window& w : table) {
        at(w.t);
        countdown.Step();
        EXPECT_EQ(text->text, w.text) << "at " << w.t;
        EXPECT_EQ(text->color, w.green ? kGreen : kWhite) << "at " << w.t;
        EXPECT_FALSE(countdown.finished) << "at " << w.t;
        EXPECT_EQ(gas->activeSelf(), !w.green) << "the gas button goes with GO!";
    }
    EXPECT_FALSE(race.player->raceStarted);
}

TEST_F(CountdownClock, AClockExactlyOnABoundChangesNothing) {
    countdown.display = text;
    const std::vector<float> bounds = {countdown.showReadyStartTime, countdown.showReadyEndTime,
                                       countdown.show3StartTime,     countdown.show3EndTime,
                                       countdown.show2StartTime,     countdown.show2EndTime,
                                       countdown.show1StartTime,     countdown.show1EndTime,
                                       countdown.showGoStartTime,    countdown.showGoEndTime};
    for (float b : bounds) {
        text->text = "kept";
        text->color = host::Color::black();
        at(b);
        countdown.Step();
        EXPECT_EQ(text->text, "kept") << "at " << b;
        EXPECT_EQ(text->color, host::Color::black()) << "at " << b;
        EXPECT_FALSE(countdown.finished) << "at " << b;
    }
    EXPECT_FLOAT_EQ(countdown.showGoEndTime, 4.25f);
}

TEST_F(CountdownClock, EndsJustAfterGoEndStartingTheRaceWithGasPressed) {
    countdown.display = text;
    at(3.9f);
    countdown.Step();
    at(std::nextafter(countdown.showGoEndTime, 10.0f));
    countdown.Step();
    EXPECT_TRUE(countdown.finished);
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(text->color, kWhite);
    EXPECT_TRUE(race.player->raceStarted);
    EXPECT_TRUE(race.opponent->raceStarted);
    EXPECT_EQ(race.player->GAS, 1);
    // Ended for good: nothing more is shown or started.
    text->text = "kept";
    at(3.9f);
    countdown.Step();
    EXPECT_EQ(text->text, "kept");
}

TEST_F(CountdownClock, ScheduleCountsFromTheClockAtBegin) {
    at(0.02f); // a screen that sets up on its first step
    countdown.Begin();
    EXPECT_EQ(countdown.startTime, 0.02f);
    EXPECT_EQ(countdown.showReadyStartTime, 0.02f + 0.25f);
    at(4.26f);
    countdown.Step();
    EXPECT_FALSE(countdown.finished); // inside the shifted "GO!" window
    at(4.275f);
    countdown.Step();
    EXPECT_TRUE(countdown.finished);
}

TEST_F(CountdownClock, WithoutAGasButtonGoIsShownAndNothingHidden) {
    h.destroy(*gas);
    countdown.display = text;
    at(3.9f);
    countdown.Step();
    EXPECT_EQ(text->text, "GO!");
}

// --- On the host's own fixed steps, in a race screen ----------------------------------------

std::vector<std::string> distinctTexts(const std::vector<rig::StepRecord>& records) {
    std::vector<std::string> out;
    for (const auto& r : records)
        if (out.empty() || out.back() != r.countdownText) out.push_back(r.countdownText);
    return out;
}

class CountdownSteps : public ::testing::Test {
protected:
    void SetUp() override { rig::resetStatics(); }
    void TearDown() override { rig::resetStatics(); }
};

TEST_F(CountdownSteps, RaceStartsOnTheFirstFixedStepAfter425Seconds) {
    rig::RaceRig r;
    r.runToStart();
    const auto& rec = *r.records;
    // 212 steps of 0.02 s read 4.24 s, 213 read 4.26 s.
    ASSERT_EQ(rec.size(), 213u);
    EXPECT_FALSE(rec[211].countdownFinished);
    EXPECT_TRUE(rec[212].countdownFinished);
    EXPECT_TRUE(r.race().player->raceStarted);
    EXPECT_EQ(r.race().player->GAS, 1);
    EXPECT_EQ(r.race().player->raceTime, 0.0); // the clocks begin with the next step
    EXPECT_EQ(distinctTexts(rec),
              (std::vector<std::string>{"", "GET READY!", "", "3", "", "2", "", "1", "", "GO!", ""}));
    EXPECT_EQ(r.h.findWithTag("Accelerator"), nullptr);
    ASSERT_NE(r.h.find("GasButton"), nullptr);
    EXPECT_FALSE(r.h.find("GasButton")->activeSelf());
}

TEST_F(CountdownSteps, AStepLongerThanAWindowMaySkipItsTextButStillEndsAfter425) {
    rig::Setup s;
    s.dt = 0.9f; // 0.9, 1.8, 2.7 and 3.6 s all fall in the gaps
    rig::RaceRig r(s);
    r.runToStart();
    const auto& rec = *r.records;
    ASSERT_EQ(rec.size(), 5u); // 4.5 s is the first clock past 4.25 s
    EXPECT_TRUE(rec[4].countdownFinished);
    EXPECT_EQ(distinctTexts(rec), (std::vector<std::string>{""}));
    EXPECT_TRUE(r.race().player->raceStarted);
    // "GO!" never showed, so the gas button stays.
    EXPECT_NE(r.h.findWithTag("Accelerator"), nullptr);
}

} // namespace
