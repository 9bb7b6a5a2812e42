// The time slip's crossings, traps and margins on trajectories whose answers are known:
// a car at constant speed crosses each point at metres / speed, whatever the step, and
// its traps read that speed.
#include <gtest/gtest.h>

#include <cmath>

#include "race/RaceSlip.h"
#include "race/TimeSlip.h"

namespace {

/// Runs a car at `speed` m/s from the line, launched at `launch` s, sampled every `dt` s
/// from 0 until it has passed `distance` metres.
TimeSlip constantSpeed(double distance, double speed, double dt, double launch = 0.0) {
    TimeSlip slip(distance);
    slip.Record(0.0, 0.0);
    slip.Launch(launch, 0.0);
    for (int k = 1; slip.lastDistance < distance + 1.0; ++k) {
        const double t = k * dt;
        slip.Record(t, t <= launch ? 0.0 : (t - launch) * speed);
    }
    return slip;
}

struct SpeedCase {
    const char* name;
    double distance, speed, dt;
};

class TimeSlipSpeeds : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(TimeSlipSpeeds, EveryPointIsCrossedAtItsDistanceOverTheSpeedAndEveryTrapReadsTheSpeed) {
    const SpeedCase& c = GetParam();
    const TimeSlip slip = constantSpeed(c.distance, c.speed, c.dt);
    for (const TimeSlip::Row& row : TimeSlip::kRows) {
        const double metres = TimeSlip::Metres(row.point, c.distance);
        if (!slip.Counts(row.point)) {
            EXPECT_FALSE(slip.Elapsed(row.point)) << metres;
            continue;
        }
        ASSERT_TRUE(slip.Elapsed(row.point)) << metres;
        EXPECT_NEAR(*slip.Elapsed(row.point), metres / c.speed, 1e-9) << metres;
        if (row.trap) {
            ASSERT_TRUE(slip.TrapSpeed(row.point)) << metres;
            EXPECT_NEAR(*slip.TrapSpeed(row.point), c.speed, 1e-7) << metres;
        } else {
            EXPECT_FALSE(slip.TrapSpeed(row.point));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeSlipSpeeds,
    ::testing::Values(SpeedCase{"quarter_50hz", 402.0, 45.0, 0.02},
                      SpeedCase{"half_60hz", 804.0, 61.0, 1.0 / 60.0},
                      // 30 m a step: 180 -> 210 m crosses the 1/8 trap's start and the 1/8 mark at once.
                      SpeedCase{"two_points_in_one_step", 402.0, 30.0, 1.0},
                      // 100 m a step: several points, and the finish trap whole, inside single steps.
                      SpeedCase{"coarse_steps", 804.0, 50.0, 2.0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(TimeSlip, TimesRunFromTheLaunchNotFromTheStepThatFollowsIt) {
    // Launched 0.013 s into a step: the slip's times are the crossings minus the launch.
    const TimeSlip slip = constantSpeed(402.0, 40.0, 0.02, 0.013);
    ASSERT_TRUE(slip.Elapsed(TimeSlip::Finish));
    // The car stood until the step at 0.02 s and then ran at 40 m/s from 0.013 s on.
    EXPECT_NEAR(*slip.Elapsed(TimeSlip::Finish), 402.0 / 40.0, 1e-9);
    EXPECT_DOUBLE_EQ(slip.launchTime, 0.013);
}

TEST(TimeSlip, BeforeTheLaunchNothingIsTimedAndTheFinishIsReachedAtTheRaceDistanceExactly) {
    TimeSlip slip(100.0);
    slip.Record(1.0, 50.0); // moving before the launch: not timed
    EXPECT_FALSE(slip.Elapsed(TimeSlip::Sixty));
    slip.Launch(2.0, 0.0);
    slip.Record(3.0, 18.288); // on the 60 ft line exactly: crossed, as the race's >= finish rule
    ASSERT_TRUE(slip.Elapsed(TimeSlip::Sixty));
    EXPECT_DOUBLE_EQ(*slip.Elapsed(TimeSlip::Sixty), 1.0);
    slip.Record(4.0, 100.0);
    ASSERT_TRUE(slip.Elapsed(TimeSlip::Finish));
    EXPECT_DOUBLE_EQ(*slip.Elapsed(TimeSlip::Finish), 2.0);
    // 330 ft lies past this strip's finish: not a split of it, even when the car runs on.
    slip.Record(5.0, 200.0);
    EXPECT_FALSE(slip.Elapsed(TimeSlip::ThreeThirty));
}

TEST(TimeSlip, ATrapThatWouldStartBehindTheLineHasNoSpeed) {
    const TimeSlip slip = constantSpeed(15.0, 10.0, 0.02);
    ASSERT_TRUE(slip.Elapsed(TimeSlip::Finish));
    EXPECT_FALSE(slip.TrapSpeed(TimeSlip::Finish));
}

TEST(RaceSlip, MarginIsTheLosersCrossingMinusTheWinnersAndTheGapAtTheWinnersCrossing) {
    RaceSlip slip;
    slip.Begin(100.0, true);
    slip.greenTime = 1.0;
    slip.Record(1.0, 0.0, 0.0);
    slip.player.Launch(1.25, 0.0);   // RT 0.25
    slip.opponent.Launch(1.10, 0.0); // RT 0.10
    for (int k = 1; k <= 400; ++k) {
        const double t = 1.0 + k * 0.02;
        slip.Record(t, std::max(0.0, (t - 1.25) * 20.0), std::max(0.0, (t - 1.10) * 19.0));
    }
    ASSERT_TRUE(slip.Reaction(slip.player));
    EXPECT_NEAR(*slip.Reaction(slip.player), 0.25, 1e-12);
    EXPECT_NEAR(*slip.Reaction(slip.opponent), 0.10, 1e-12);
    // Player: 0.25 + 5.0 = 5.25 from green; opponent 0.10 + 100/19 = 5.3631...
    EXPECT_NEAR(*slip.FromGreen(slip.player), 5.25, 1e-9);
    slip.playerWon = true;
    EXPECT_NEAR(*slip.MarginSeconds(), 0.10 + 100.0 / 19.0 - 5.25, 1e-9);
    // At the player's crossing (clock 6.25) the opponent stood at (6.25 - 1.10) * 19 m.
    EXPECT_NEAR(*slip.MarginMetres(), 100.0 - 5.15 * 19.0, 1e-6);
}

TEST(RaceSlip, WithoutProStartThereIsNoReactionTime) {
    RaceSlip slip;
    slip.Begin(402.0, false);
    slip.greenTime = 4.26;
    slip.player.Launch(4.26, 0.0);
    EXPECT_FALSE(slip.Reaction(slip.player));
    EXPECT_FALSE(slip.MarginSeconds()); // nobody has finished
    EXPECT_FALSE(slip.MarginMetres());
}

} // namespace
