// The start tree follows the countdown, lights green on the start step and red in the lane
// of a car that left early; the timing boards' digits.
#include <gtest/gtest.h>

#include "race/RaceRig.h"
#include "race/TimingBoard.h"
#include "race/TreeLights.h"

using rig::RaceRig;

namespace {

class Tree : public ::testing::Test {
protected:
    void SetUp() override { rig::resetStatics(); }
    void TearDown() override { rig::resetStatics(); }
};

/// The bulbs lit in one lane, as letters: P pre-stage, S stage, 1 2 3 ambers, G, R.
std::string lit(const TreeLights& t, int lane) {
    const char names[] = "PS123GR";
    std::string out;
    for (int b = 0; b < TreeLights::kBulbs; ++b)
        if (t.lit[static_cast<std::size_t>(lane)][static_cast<std::size_t>(b)]) out += names[b];
    return out;
}

TEST_F(Tree, ItPlaysTheCountdownAndGoesGreenOnTheStartStep) {
    RaceRig r;
    struct Case {
        double at; ///< seconds of the countdown
        const char* lane;
    } cases[] = {{0.1, ""},    {0.5, "PS"},  {1.0, "PS"},  {1.3, "PS1"}, {1.8, "PS1"},
                 {2.2, "PS2"}, {3.0, "PS3"}, {3.5, "PS3"}, {4.0, "PS3"}};
    for (const Case& c : cases) {
        while (r.h.time().time() < c.at) r.step();
        const TreeLights t = TreeLights::Of(r.countdown(), r.race());
        EXPECT_EQ(lit(t, 0), c.lane) << c.at;
        EXPECT_EQ(lit(t, 1), c.lane) << c.at;
    }
    r.runToStart();
    // The start step: green in both lanes, the cars still in the stage beams.
    EXPECT_EQ(lit(TreeLights::Of(r.countdown(), r.race()), 0), "PSG");
    for (int i = 0; i < 200; ++i) r.step();
    // Both cars have left the beams.
    EXPECT_EQ(lit(TreeLights::Of(r.countdown(), r.race()), 0), "G");
    EXPECT_EQ(lit(TreeLights::Of(r.countdown(), r.race()), 1), "G");
}

TEST_F(Tree, ARedLightShowsRedInThePlayersLaneOnlyAndNoGreenThere) {
    rig::Setup s;
    s.proStart = true;
    RaceRig r(s);
    while (r.h.time().time() < 3.0f) r.step();
    r.race().PlayerPressGasAt(BasicControls::StepClock());
    r.step();
    EXPECT_EQ(lit(TreeLights::Of(r.countdown(), r.race()), 0).back(), 'R');
    r.runToStart();
    EXPECT_EQ(lit(TreeLights::Of(r.countdown(), r.race()), 1).find('G') != std::string::npos, true);
    EXPECT_EQ(lit(TreeLights::Of(r.countdown(), r.race()), 0).find('G'), std::string::npos);
}

TEST(TimingBoard, NumbersFitFiveDigitsWithTheirPoint) {
    struct Case {
        const char* text;
        std::array<std::uint8_t, TimingBoard::kDigits> pattern;
    } cases[] = {
        {"14.539", {0x06, 0x66 | 0x80, 0x6D, 0x4F, 0x6F}},
        {"151.48", {0x06, 0x6D, 0x06 | 0x80, 0x66, 0x7F}},
        {"9.87", {0, 0, 0x6F | 0x80, 0x7F, 0x07}},
        {"", {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(TimingBoard::Pattern(c.text), c.pattern) << c.text;

    TimeSlip run(402.0);
    run.Launch(0.0, 0.0);
    EXPECT_EQ(TimingBoard::EtText(run), ""); // not over the line yet: blank
    for (int k = 1; k <= 600; ++k) run.Record(k * 0.02, k * 0.02 * 40.0);
    EXPECT_EQ(TimingBoard::EtText(run), "10.050");
    EXPECT_EQ(TimingBoard::SpeedText(run, 0), "144.00");
    EXPECT_EQ(TimingBoard::SpeedText(run, 1), "89.48");
    TimeSlip slow(402.0);
    slow.Launch(0.0, 0.0);
    for (int k = 1; k <= 60000; ++k) slow.Record(k * 0.02, k * 0.02 * 3.0);
    EXPECT_EQ(TimingBoard::EtText(slow), "134.00"); // fewer decimals as the number grows
}

} // namespace
