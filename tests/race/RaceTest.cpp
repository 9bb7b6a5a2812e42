// The race controller over whole races of real cars: timing, the winner, the
// cross-screen results, the profile writes, the pause and the one results request.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "race/RaceRig.h"

using rig::RaceRig;
using rig::StepRecord;

namespace {

class RaceTest : public ::testing::Test {
protected:
    void SetUp() override { rig::resetStatics(); }
    void TearDown() override { rig::resetStatics(); }
};

/// The race clock after `steps` fixed steps, summed as the drivers sum it.
double clockAfter(int steps, float dt) {
    double t = 0.0;
    for (int i = 0; i < steps; ++i) t += static_cast<double>(dt);
    return t;
}

/// The step whose Step ended the countdown and the first step the player's driver
/// saw itself finished.
struct Marks {
    int start = 0, finish = 0, results = 0;
};
Marks marks(const RaceRig& r) {
    Marks m;
    if (auto* s = r.first([](const StepRecord& x) { return x.countdownFinished; })) m.start = s->step;
    if (auto* s = r.first([](const StepRecord& x) { return x.playerEnded; })) m.finish = s->step;
    if (auto* s = r.first([](const StepRecord& x) { return x.resultsRequested; })) m.results = s->step;
    return m;
}

TEST_F(RaceTest, FinishingStepIsCountedInThePlayersTime) {
    RaceRig r;
    r.runToResults();
    ASSERT_FALSE(r.onRaceScreen());
    const Marks m = marks(r);
    ASSERT_GT(m.start, 0);
    ASSERT_GT(m.finish, m.start);
    const auto& rec = *r.records;
    // The driver reads the distance the car reached in the previous step.
    EXPECT_GE(r.recordAt(m.finish - 2).playerDistance, 402.0);
    EXPECT_LT(r.recordAt(m.finish - 3).playerDistance, 402.0);
    // Clock runs from the step after the start through the finishing step, both included.
    EXPECT_EQ(Race::playerTime, static_cast<float>(clockAfter(m.finish - m.start, 0.02f)));
    EXPECT_EQ(rec.back().playerRaceTime, r.recordAt(m.finish - 1).playerRaceTime); // frozen afterwards
    EXPECT_EQ(Race::playerTimeCurrent, Race::playerTime);
}

TEST_F(RaceTest, DefaultCarsPlayerWinsAgainstAnOpponentThatNeverReachesItsShiftPoint) {
    // bestRPM 5800 + 700 - 10 = 6490 lies above the stock curve's 5500: the opponent
    // stays in first gear.
    RaceRig r;
    r.runToResults();
    EXPECT_TRUE(Race::playerWon);
    EXPECT_FALSE(Race::opponentWon);
    const Marks m = marks(r);
    EXPECT_EQ(r.recordAt(m.finish - 1).resultText, "1st!");
    EXPECT_TRUE(r.recordAt(m.finish - 1).resultShown);
    EXPECT_FALSE(r.recordAt(m.finish - 2).resultShown); // hidden by Prepare until the finish
}

TEST_F(RaceTest, BothCarsFinishingInOneStepIsAWinForThePlayer) {
    // Same car, same levels, same shift point (opponent: 5800 + 700 - 1200 = 5300).
    rig::Setup s;
    s.tolerance = 1200;
    s.playerShiftRpm = 5300;
    RaceRig r(s);
    r.runToResults();
    const Marks m = marks(r);
    const StepRecord& fin = r.recordAt(m.finish - 1);
    ASSERT_TRUE(fin.opponentEnded) << "the two cars should cross in the same step";
    ASSERT_FALSE(r.recordAt(m.finish - 2).opponentEnded);
    EXPECT_EQ(fin.playerRaceTime, fin.opponentRaceTime);
    EXPECT_TRUE(Race::playerWon);
    EXPECT_FALSE(Race::opponentWon);
    EXPECT_EQ(Race::playerTime, Race::opponentTime);
    EXPECT_EQ(fin.resultText, "1st!");
}

TEST_F(RaceTest, OpponentWinsByFinishingInAnEarlierStep) {
    rig::Setup s;
    s.tolerance = 1200;
    s.opponent.engine = 6;
    s.opponent.grip = 6;
    RaceRig r(s);
    r.runToResults();
    const Marks m = marks(r);
    auto* opp = r.first([](const StepRecord& x) { return x.opponentEnded; });
    ASSERT_NE(opp, nullptr);
    ASSERT_LT(opp->step, m.finish);
    EXPECT_FALSE(Race::playerWon);
    EXPECT_TRUE(Race::opponentWon);
    EXPECT_LT(Race::opponentTime, Race::playerTime);
    EXPECT_EQ(Race::opponentTime, static_cast<float>(opp->opponentRaceTime));
    EXPECT_EQ(r.recordAt(m.finish - 1).resultText, "2nd!");
}

TEST_F(RaceTest, OpponentStillRacingWhenResultsLoadLeavesItsRunningClock) {
    rig::Setup s;
    s.distance = 804.0; // the opponent, held in first gear by its shift point, is far behind
    RaceRig r(s);
    r.runToResults();
    const Marks m = marks(r);
    const StepRecord& last = r.records->back();
    ASSERT_EQ(last.step, m.results);
    ASSERT_FALSE(last.opponentEnded);
    EXPECT_EQ(Race::opponentTime, static_cast<float>(last.opponentRaceTime));
    EXPECT_EQ(r.h.memoryProfile().readFloat("opponentTime", -1.0f), Race::opponentTime);
    // About the player's time plus the pause.
    EXPECT_GT(Race::opponentTime, Race::playerTime + 1.5f);
    EXPECT_LE(Race::opponentTime, Race::playerTime + 1.5f + 2 * 0.02f);
    EXPECT_TRUE(Race::playerWon);
}

struct KeyCase {
    double distance;
    bool quarter, half;
};

class RaceProfileKeys : public RaceTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(RaceProfileKeys, PlayerTimeKeyOnlyAtExactlyAQuarterOrHalfMile) {
    const KeyCase c = GetParam();
    rig::Setup s;
    s.distance = c.distance;
    RaceRig r(s);
    r.runToResults();
    const auto& p = r.h.memoryProfile();
    EXPECT_EQ(p.has("playerTimeQuarterMile"), c.quarter);
    EXPECT_EQ(p.has("playerTimeHalfMile"), c.half);
    if (c.quarter) {
        EXPECT_EQ(p.readFloat("playerTimeQuarterMile"), Race::playerTime);
    }
    if (c.half) {
        EXPECT_EQ(p.readFloat("playerTimeHalfMile"), Race::playerTime);
    }
    ASSERT_TRUE(p.has("opponentTime"));
    EXPECT_EQ(p.readFloat("opponentTime"), Race::opponentTime);
}

INSTANTIATE_TEST_SUITE_P(Distances, RaceProfileKeys,
                         ::testing::Values(KeyCase{402.0, true, false}, KeyCase{804.0, false, true},
                                           KeyCase{402.336, false, false}, KeyCase{100.0, false, false}));

TEST_F(RaceTest, Time100KeepsAnEarlierRacesValueWhenNeverReached) {
    Race::time100 = 7.25f;
    Race::opponentTime100 = 8.5f;
    rig::Setup s;
    s.distance = 5.0;
    RaceRig r(s);
    r.runToResults();
    ASSERT_TRUE(std::none_of(r.records->begin(), r.records->end(),
                             [](const StepRecord& x) { return x.playerKmh >= 100 || x.opponentKmh >= 100; }));
    EXPECT_EQ(Race::time100, 7.25f);
    EXPECT_EQ(Race::opponentTime100, 8.5f);
}

TEST_F(RaceTest, Time100IsTheLastStepReadingExactly100) {
    RaceRig r;
    r.runToResults();
    const StepRecord* last100 = nullptr;
    // The race reads the speed of the previous step; find the last step it saw 100.
    for (size_t i = 1; i < r.records->size(); ++i)
        if ((*r.records)[i - 1].playerKmh == 100) last100 = &(*r.records)[i];
    ASSERT_NE(last100, nullptr);
    EXPECT_EQ(Race::time100, static_cast<float>(last100->playerRaceTime));
}

TEST_F(RaceTest, CrossingBelow100AndReaching100LaterGivesTheFinishingTime) {
    // Find where a stock car first reads 100 km/h, then race to a line a little before it.
    double distance = 0.0;
    {
        RaceRig probe;
        probe.runToResults();
        auto* at100 = probe.first([](const StepRecord& x) { return x.playerKmh == 100; });
        ASSERT_NE(at100, nullptr);
        distance = probe.recordAt(at100->step - 10).playerDistance;
    }
    rig::resetStatics();
    rig::Setup s;
    s.distance = distance;
    RaceRig r(s);
    r.runToResults();
    const Marks m = marks(r);
    ASSERT_LT(r.recordAt(m.finish - 2).playerKmh, 100);
    EXPECT_NE(Race::time100, 0.0f);
    EXPECT_EQ(Race::time100, Race::playerTime);
}

TEST_F(RaceTest, ResultsScreenIsRequestedOnceOnTheFirstStepPastThePause) {
    RaceRig r;
    const int loadsBefore = r.h.screenLoads();
    r.runToResults();
    EXPECT_EQ(r.h.activeScreen(), "RaceResults");
    EXPECT_EQ(r.h.screenLoads(), loadsBefore + 1);
    const Marks m = marks(r);
    const float endTime = r.recordAt(m.finish - 1).clock + 1.5f;
    EXPECT_GT(r.recordAt(m.results - 1).clock, endTime);
    EXPECT_LE(r.recordAt(m.results - 2).clock, endTime);
    EXPECT_FALSE(r.recordAt(m.results - 2).resultsRequested);
}

TEST_F(RaceTest, PerfectShiftsCountWhileGreenAndRestartAtZeroWhenTheRaceStarts) {
    rig::Setup s;
    s.playerShiftRpm.reset();
    RaceRig r(s);
    r.step();
    Cluster::shiftGreen = true;
    r.race().PlayerPressShiftUp(); // during the countdown: counted, then wiped by the start
    r.race().PlayerReleaseShiftUp();
    EXPECT_EQ(Race::perfectShifts, 1);
    r.runToStart();
    ASSERT_TRUE(r.countdown().finished);
    EXPECT_EQ(Race::perfectShifts, 0);
    r.race().PlayerPressShiftUp();
    r.race().PlayerReleaseShiftUp();
    Cluster::shiftGreen = false;
    r.race().PlayerPressShiftUp(); // not in the window: no bonus
    EXPECT_EQ(Race::perfectShifts, 1);
    const auto& lines = r.h.log().lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Perfect Shift"), 2);
}

// --- The drivers as the race steps them ---------------------------------------------------

TEST_F(RaceTest, GasDuringTheCountdownRevsInNeutralWithoutMovingOrTiming) {
    rig::Setup s;
    s.playerShiftRpm.reset();
    RaceRig r(s);
    for (int i = 0; i < 30; ++i) r.step(); // the gearbox drops to neutral after its shift delay
    ASSERT_EQ(r.player().GetCurrentGearActual(), 0);
    r.race().PlayerPressGas();
    for (int i = 0; i < 120; ++i) {
        r.race().PlayerPressShiftUp(); // overwritten before it reaches the car
        r.step();
    }
    ASSERT_FALSE(r.countdown().finished);
    EXPECT_EQ(r.player().GetCurrentGearActual(), 0);
    EXPECT_GT(r.player().GetCurrentRPM(), r.player().GetMinRPM());
    EXPECT_EQ(r.player().GetCurrentDistance(), 0.0);
    EXPECT_EQ(r.race().player->raceTime, 0.0);
    EXPECT_EQ(Race::playerTimeCurrent, 0.0f);
    // The opponent sits in first gear with nothing applied.
    EXPECT_EQ(r.opponent().GetCurrentGearActual(), 1);
    EXPECT_EQ(r.opponent().GetCurrentDistance(), 0.0);
}

TEST_F(RaceTest, TheStartEngagesFirstGearAndBothClocksRunTogether) {
    rig::Setup s;
    s.playerShiftRpm.reset();
    RaceRig r(s);
    r.runToStart();
    EXPECT_EQ(r.player().GetCurrentGearActual(), 1); // the start's one shift-up, seen by this step
    EXPECT_EQ(r.race().player->GAS, 1);              // pressed by the countdown
    for (int i = 0; i < 10; ++i) r.step();
    EXPECT_EQ(r.player().GetCurrentGearActual(), 1); // the shift-up was applied once only
    EXPECT_GT(r.player().GetCurrentDistance(), 0.0);
    EXPECT_EQ(r.race().player->raceTime, clockAfter(10, 0.02f));
    EXPECT_EQ(r.race().opponent->raceTime, r.race().player->raceTime);
}

// A finger's tap often falls between two fixed steps: press and release arrive together.
TEST_F(RaceTest, ATapBetweenTwoStepsShiftsOnceAndAHoldShiftsAsBefore) {
    struct Case {
        const char* what;
        bool down;      // shift-down instead of shift-up
        int heldSteps;  // 0: pressed and released before the same step
        int gearsMoved; // from third gear, after 60 steps
    } cases[] = {
        {"tap up", false, 0, +1},
        {"tap down", true, 0, -1},
        {"press, one step, release", false, 1, +1},
        {"hold 40 steps (0.8 s, shift delay 0.3 s)", false, 40, +2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig::resetStatics();
        rig::Setup s;
        s.playerShiftRpm.reset();
        RaceRig r(s);
        r.runToStart();
        for (int i = 0; i < 20; ++i) r.step(); // past the shift delay
        r.race().PlayerPressShiftUp();
        r.step();
        r.race().PlayerReleaseShiftUp();
        for (int i = 0; i < 20; ++i) r.step();
        ASSERT_EQ(r.player().GetCurrentGearActual(), 2);
        auto press = [&] { c.down ? r.race().PlayerPressShiftDown() : r.race().PlayerPressShiftUp(); };
        auto release = [&] { c.down ? r.race().PlayerReleaseShiftDown() : r.race().PlayerReleaseShiftUp(); };
        press();
        for (int i = 0; i < c.heldSteps; ++i) r.step();
        release();
        for (int i = 0; i < 60; ++i) r.step();
        EXPECT_EQ(r.player().GetCurrentGearActual(), 2 + c.gearsMoved);
        EXPECT_EQ(c.down ? r.race().player->SHIFT_DOWN : r.race().player->SHIFT_UP, 0)
            << "the request is down";
    }
}

TEST_F(RaceTest, ATapDuringTheCountdownStillDoesNothing) {
    rig::Setup s;
    s.playerShiftRpm.reset();
    RaceRig r(s);
    for (int i = 0; i < 30; ++i) r.step();
    ASSERT_EQ(r.player().GetCurrentGearActual(), 0);
    r.race().PlayerPressShiftUp();
    r.race().PlayerReleaseShiftUp();
    for (int i = 0; i < 30; ++i) r.step();
    EXPECT_EQ(r.player().GetCurrentGearActual(), 0);
    r.runToStart();
    for (int i = 0; i < 30; ++i) r.step();
    EXPECT_EQ(r.player().GetCurrentGearActual(), 1) << "nothing of the tap is left for the start";
}

TEST_F(RaceTest, AfterTheFinishPressesNoLongerReachTheCar) {
    rig::Setup s;
    s.distance = 50.0;
    s.playerShiftRpm.reset();
    RaceRig r(s);
    r.runToStart();
    while (!r.race().player->raceEnded) r.step();
    const int gear = r.player().GetCurrentGearActual();
    r.race().PlayerReleaseGas();
    r.race().PlayerPressShiftDown();
    double before = r.player().GetCurrentDistance();
    const int kmh = r.player().GetCurrentSpeedKMH();
    for (int i = 0; i < 30; ++i) r.step();
    EXPECT_EQ(r.race().player->SHIFT_DOWN, 1);
    EXPECT_EQ(r.player().GetCurrentGearActual(), gear);
    EXPECT_GE(r.player().GetCurrentSpeedKMH(), kmh); // still on full throttle
    EXPECT_GT(r.player().GetCurrentDistance(), before);
}

} // namespace

namespace {

class OpponentShifting : public ::testing::Test {
protected:
    void SetUp() override { rig::resetStatics(); }
    void TearDown() override { rig::resetStatics(); }
};

/// The first step after the start in which the opponent's car is in second gear.
int firstSecondGearStep(int tolerance) {
    rig::Setup s;
    s.tolerance = tolerance;
    s.playerShiftRpm.reset();
    RaceRig r(s);
    r.runToStart();
    for (int i = 0; i < 5000 && r.onRaceScreen(); ++i) {
        r.step();
        if (r.onRaceScreen() && r.opponent().GetCurrentGearActual() == 2) return i + 1;
    }
    return -1;
}

TEST_F(OpponentShifting, ASmallerToleranceShiftsLater) {
    // Thresholds 5800 + 700 - tolerance: 4500, 5000 and 5300 RPM on a curve ending at 5500.
    const int early = firstSecondGearStep(2000);
    const int middle = firstSecondGearStep(1500);
    const int late = firstSecondGearStep(1200);
    ASSERT_GT(early, 0);
    EXPECT_LT(early, middle);
    EXPECT_LT(middle, late);
    // 6490 RPM is beyond the stock curve: the opponent never leaves first gear.
    EXPECT_EQ(firstSecondGearStep(10), -1);
}

TEST_F(OpponentShifting, InTopGearAboveTheThresholdTheRequestStaysAndNothingHappens) {
    rig::Setup s;
    s.tolerance = 6000; // shifts above 500 RPM, below idle: always asking
    s.distance = 804.0;
    s.playerShiftRpm.reset();
    RaceRig r(s);
    r.runToStart();
    int inTop = 0;
    for (int i = 0; i < 3000 && r.onRaceScreen() && inTop < 50; ++i) {
        r.step();
        if (!r.onRaceScreen()) break;
        if (r.opponent().GetCurrentGearActual() == 4 && r.opponent().GetCurrentRPM() > 500) {
            ++inTop;
            EXPECT_EQ(r.race().opponent->SHIFT_UP, 1);
        }
    }
    EXPECT_EQ(inTop, 50);
    EXPECT_EQ(r.opponent().GetCurrentGearActual(), 4);
}

} // namespace
