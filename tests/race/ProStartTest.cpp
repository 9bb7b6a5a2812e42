// Pro start over whole races of real cars: the launch on a press from green, its reaction
// time, the red light, holds and taps, the winner from green, and the opponent's
// reaction times by difficulty.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "data/OpponentReactions.h"
#include "race/RaceRig.h"

using rig::RaceRig;
using rig::Setup;

namespace {

class ProStart : public ::testing::Test {
protected:
    void SetUp() override { rig::resetStatics(); }
    void TearDown() override { rig::resetStatics(); }
};

/// Same stock car in both lanes, nobody shifts: both runs are the very same, so only the
/// launches tell them apart.
Setup twins(double opponentReaction = 0.0) {
    Setup s;
    s.proStart = true;
    s.opponentReaction = opponentReaction;
    s.playerShiftRpm.reset();
    return s;
}

/// The fixed step on which the countdown will start the race (green): the first whose
/// clock is past the end of "GO!".
int greenStep(RaceRig& r) {
    const float end = r.countdown().showGoEndTime;
    const float dt = r.h.time().fixedDeltaTime();
    int k = 1;
    while (static_cast<float>(static_cast<double>(k) * static_cast<double>(dt)) <= end) ++k;
    return k;
}

/// Steps until `steps` fixed steps have run since the host started.
void runTo(RaceRig& r, int steps) {
    while (r.h.time().fixedStepCount() < steps && r.onRaceScreen()) r.step();
}

double clockOf(RaceRig& r, int step) {
    return static_cast<double>(step) * static_cast<double>(r.h.time().fixedDeltaTime());
}

TEST_F(ProStart, APressOneStepBeforeGreenIsARedLightThatStillRunsToTheFinishAndLoses) {
    RaceRig r(twins());
    const int green = greenStep(r);
    runTo(r, green - 1);
    r.race().PlayerPressGasAt(clockOf(r, green - 1));
    r.step(); // the green step: the car leaves on it, before the start
    EXPECT_TRUE(r.race().player->raceStarted);
    EXPECT_TRUE(r.race().slip.redLight);
    ASSERT_TRUE(r.countdown().finished);
    ASSERT_TRUE(r.race().slip.Reaction(r.race().slip.player));
    EXPECT_NEAR(*r.race().slip.Reaction(r.race().slip.player), -0.02, 1e-9);
    r.runToResults();
    ASSERT_FALSE(r.onRaceScreen());
    // It left on the same step as its twin and so crossed with it, and it still loses:
    // the red light decides.
    const RaceSlip& slip = Race::lastSlip;
    ASSERT_TRUE(slip.FromGreen(slip.player) && slip.FromGreen(slip.opponent));
    EXPECT_LE(*slip.FromGreen(slip.player), *slip.FromGreen(slip.opponent));
    EXPECT_FALSE(Race::playerWon);
    EXPECT_TRUE(Race::opponentWon);
}

TEST_F(ProStart, APressOnTheGreenStepHasReactionTimeZeroAndRunsTheDesignsRace) {
    // The design's start of the same cars.
    float designPlayer = 0, designOpponent = 0;
    {
        rig::Setup s = twins();
        s.proStart = false;
        RaceRig d(s);
        d.runToResults();
        designPlayer = Race::playerTime;
        designOpponent = Race::opponentTime;
    }
    // Delivered before the green step with its clock, or after it (stamped with it).
    for (int after : {0, 1}) {
        rig::resetStatics();
        RaceRig r(twins());
        const int green = greenStep(r);
        runTo(r, green - 1 + after);
        r.race().PlayerPressGasAt(clockOf(r, green));
        r.runToResults();
        ASSERT_FALSE(r.onRaceScreen());
        const RaceSlip& slip = Race::lastSlip;
        ASSERT_TRUE(slip.Reaction(slip.player)) << after;
        EXPECT_EQ(*slip.Reaction(slip.player), 0.0) << after;
        EXPECT_FALSE(slip.redLight);
        // The same run as the design's start; left on the green step itself it is the
        // very race, one step later it is the same run a step behind.
        EXPECT_EQ(Race::playerTime, designPlayer) << after;
        if (after == 0) {
            EXPECT_EQ(Race::opponentTime, designOpponent);
            EXPECT_TRUE(Race::playerWon); // a dead heat from green is the player's
        } else {
            EXPECT_FALSE(Race::playerWon);
        }
    }
}

TEST_F(ProStart, ReactionPlusElapsedTimeDecidesTheWinnerAndATieIsThePlayers) {
    struct Case {
        double player, opponent;
        bool playerWins;
    } cases[] = {{0.31, 0.11, false}, {0.11, 0.31, true}, {0.25, 0.25, true}, {0.013, 0.0, false}};
    for (const Case& c : cases) {
        rig::resetStatics();
        RaceRig r(twins(c.opponent));
        const int green = greenStep(r);
        runTo(r, green);
        const double press = clockOf(r, green) + c.player;
        while (BasicControls::StepClock() < press - 0.02) r.step();
        r.race().PlayerPressGasAt(press);
        r.runToResults();
        ASSERT_FALSE(r.onRaceScreen());
        const RaceSlip& slip = Race::lastSlip;
        EXPECT_NEAR(*slip.Reaction(slip.player), c.player, 1e-6);
        EXPECT_NEAR(*slip.Reaction(slip.opponent), c.opponent, 1e-6);
        EXPECT_EQ(Race::playerWon, c.playerWins) << c.player << " vs " << c.opponent;
        // The same car and the same run: each is over the line its launch's step later;
        // leaving at the same point of a step, both take the same elapsed time, and the
        // reaction times alone part them.
        if (c.opponent > 0.0) {
            EXPECT_NEAR(*slip.player.Elapsed(TimeSlip::Finish), *slip.opponent.Elapsed(TimeSlip::Finish),
                        1e-6);
            EXPECT_NEAR(*slip.MarginSeconds(), std::abs(c.player - c.opponent), 1e-6);
        }
    }
}

TEST_F(ProStart, AHoldFromStagingThroughGreenLaunchesNothingUntilItIsPressedAgain) {
    RaceRig r(twins());
    const int green = greenStep(r);
    r.race().PlayerPressGasAt(0.1); // during staging: revs only, however long it is held
    runTo(r, green + 10);
    EXPECT_FALSE(r.race().player->raceStarted);
    EXPECT_FALSE(r.race().slip.redLight);
    EXPECT_EQ(r.player().GetCurrentGearActual(), 0); // still in neutral, revving
    r.race().PlayerReleaseGas();
    r.race().PlayerPressGasAt(clockOf(r, green + 10));
    r.step();
    EXPECT_TRUE(r.race().player->raceStarted);
    EXPECT_NEAR(*r.race().slip.Reaction(r.race().slip.player), 0.2, 1e-6);
}

TEST_F(ProStart, ATapShorterThanAStepLaunchesAndTheThrottleStaysOpen) {
    RaceRig r(twins());
    const int green = greenStep(r);
    runTo(r, green + 5);
    r.race().PlayerPressGasAt(clockOf(r, green + 5) + 0.004);
    r.race().PlayerReleaseGas(); // up again before any step saw it
    for (int i = 0; i < 50; ++i) r.step();
    EXPECT_TRUE(r.race().player->raceStarted);
    EXPECT_NEAR(*r.race().slip.Reaction(r.race().slip.player), 0.104, 1e-6);
    EXPECT_GT(r.player().GetCurrentDistance(), 1.0);
    EXPECT_EQ(r.race().player->GAS, 1);
}

TEST_F(ProStart, LiftingTheLaunchingFingerAfterTheLaunchKeepsTheThrottleOpen) {
    RaceRig r(twins());
    const int green = greenStep(r);
    runTo(r, green + 5);
    r.race().PlayerPressGasAt(clockOf(r, green + 5));
    r.step(); // the launch
    r.race().PlayerReleaseGas();
    EXPECT_EQ(r.race().player->GAS, 1);
    for (int i = 0; i < 50; ++i) r.step();
    EXPECT_EQ(r.race().player->GAS, 1);
    EXPECT_GT(r.player().GetCurrentSpeedKMH(), 5);
}

TEST_F(ProStart, TheGasButtonStaysThroughGoAndGoesWithTheLaunch) {
    RaceRig r(twins());
    const int green = greenStep(r);
    runTo(r, green);
    EXPECT_EQ(r.harness->countdownText->text, "GO!"); // with green, not before it
    EXPECT_TRUE(r.h.findWithTag("Accelerator"));
    r.race().PlayerPressGasAt(clockOf(r, green) + 0.01);
    r.step();
    EXPECT_FALSE(r.h.findWithTag("Accelerator"));
    EXPECT_EQ(r.harness->countdownText->text, "");
}

TEST(OpponentReactions, EachRowDrawsWholeMillisecondsSpreadOverItsWholeRange) {
    for (const OpponentReaction& row : OpponentReactions::kRows) {
        double lo = 1e9, hi = -1e9, sum = 0.0;
        constexpr int kSeeds = 4000;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            host::Random random(static_cast<std::uint64_t>(seed));
            const double rt = OpponentReactions::draw(random, row);
            EXPECT_EQ(std::round(rt * 1000.0), rt * 1000.0) << row.event;
            lo = std::min(lo, rt);
            hi = std::max(hi, rt);
            sum += rt;
        }
        EXPECT_DOUBLE_EQ(lo, row.minMs / 1000.0) << row.event;
        EXPECT_DOUBLE_EQ(hi, row.maxMs / 1000.0) << row.event;
        EXPECT_NEAR(sum / kSeeds, (row.minMs + row.maxMs) / 2000.0, 0.01) << row.event;
        EXPECT_GE(row.minMs, 0) << "the opponent never leaves before green";
    }
    EXPECT_EQ(OpponentReactions::casual(3).event, "Hard");
    EXPECT_EQ(OpponentReactions::story(2).event, "E2");
    EXPECT_EQ(OpponentReactions::story(5).event, "Boss");
    EXPECT_EQ(OpponentReactions::casual(0).event, "Easy"); // a difficulty the map never sets
}

} // namespace
