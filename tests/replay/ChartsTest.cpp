// The charts and predictions against the game's own model: the dyno's predicted time and
// trap are dragsim's for the same car and levels; the dyno's torque, the gearing chart's
// speeds and the telemetry's traces are the model's for a fixed car.
#include <gtest/gtest.h>

#include "PhysicsRun.h"
#include "RecordedRaces.h"
#include "replay/ChartSeries.h"
#include "replay/Prediction.h"
#include "vehicle/Drivetrain.h"
#include "vehicle/ShiftLight.h"

namespace {

struct Case {
    const char* car;
    CarLevels levels;
};

CarLevels levels(int engine, int transmission, int preset, int differential, int body, int grip) {
    CarLevels l;
    l.engineLevel = engine;
    l.transmissionLevel = transmission;
    l.transGearsLevel = preset;
    l.differentialLevel = differential;
    l.differentialGearsLevel = preset;
    l.bodyLevel = body;
    l.gripLevel = grip;
    return l;
}

class Charts : public ::testing::Test {
protected:
    void SetUp() override { HeadlessHost::registerTemplates = &content::registerCarTemplates; }
};

TEST_F(Charts, PredictionIsDragsimsRunForTheSameCarAndLevels) {
    const Case cases[] = {
        {"BMW_E30", levels(0, 0, 0, 0, 0, 0)},
        {"Toyota_Supra_Mk4", levels(2, 1, 1, 3, 0, 2)},
        {"Ferrari_458_Italia", levels(6, 6, 2, 6, 6, 6)},
        {"Ford_gran_torino_1974", levels(1, 0, 0, 0, 4, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.car);
        const Prediction p = Prediction::Of(c.car, c.levels);
        ASSERT_TRUE(p.finished);
        // dragsim --car CAR <levels> --shift-rpm (green low - 1), run by dragsim's own code.
        dragsim::Args args;
        args.car = c.car;
        args.levels = c.levels;
        args.shiftRpm = p.shiftRpm;
        std::unique_ptr<host::Host> h = dragsim::makeHost(args.dt);
        Car* car = dragsim::placeCar(*h, args.car, args.levels);
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(p.shiftRpm, ShiftLight::greenWindow(car->bestRPM).low - 1);
        const dragsim::PhysicsResult slip = dragsim::runPhysics(*h, *car, args, nullptr);
        EXPECT_EQ(p.time, slip.time);
        EXPECT_EQ(p.trapKmh, slip.trapKmh);
    }
}

TEST_F(Charts, DynoAndGearingAreTheDrivetrainsNumbers) {
    const CarModel model = CarModel::Of("Nissan_GTR_R32");
    ASSERT_TRUE(model.found);
    for (int preset = 0; preset < 3; ++preset) {
        SCOPED_TRACE(preset);
        const CarLevels l = levels(3, 2, preset, 4, 0, 0);
        const Drivetrain dt(TorqueCurve(model.curveRpm, model.curveTorque), model.gearRatios,
                            model.finalDrive, EngineTuning(TuningType(l.engineLevel)),
                            TransmissionTuning(TuningType(l.transmissionLevel)),
                            TransmissionGearsTuning(GearsTuningType(preset)),
                            DifferentialTuning(TuningType(l.differentialLevel)),
                            DifferentialGearsTuning(GearsTuningType(preset)));
        const std::vector<ChartSeries::GearLine> gears = ChartSeries::Gearing(model, preset);
        ASSERT_EQ(gears.size(), model.gearRatios.size());
        // First gear's top speed is the speed the car is held to in first.
        EXPECT_EQ(gears[0].speedHigh, dt.GetMaxVelocityAtCurrentGear(model.wheelRadius));
        for (std::size_t g = 1; g < gears.size(); ++g) EXPECT_GT(gears[g].speedHigh, gears[g - 1].speedHigh);

        // At idle in first gear, full throttle: the dyno's torque through the ratios is the
        // drivetrain's driving force.
        Drivetrain moving = dt;
        moving.ComputeVehicleMovingForce(0.0f, model.wheelRadius, 1.0, 0.0, 0.0);
        const std::vector<ChartSeries::DynoPoint> dyno = ChartSeries::Dyno(model, l);
        ASSERT_FALSE(dyno.empty());
        EXPECT_EQ(dyno.front().rpm, model.curveRpm.front());
        const double ratio = moving.transmission.GetCurrentGearRation(),
                     fd = moving.differential.GetGearRatioFinalDrive();
        EXPECT_NEAR(dyno.front().torque * ratio * fd / double(model.wheelRadius),
                    moving.GetVehicleMovingForce(), 1e-9 * moving.GetVehicleMovingForce());
        EXPECT_DOUBLE_EQ(dyno.back().rpm, model.curveRpm.back());
    }
    // Body and grip move no torque; the engine's step adds its share.
    const auto stock = ChartSeries::Dyno(model, levels(0, 0, 0, 0, 6, 6));
    const auto engine = ChartSeries::Dyno(model, levels(1, 0, 0, 0, 0, 0));
    EXPECT_DOUBLE_EQ(ChartSeries::Dyno(model, levels(0, 0, 0, 0, 0, 0))[10].torque, stock[10].torque);
    EXPECT_NEAR(engine[10].torque, stock[10].torque * 1.025, 1e-9);
}

TEST_F(Charts, TelemetryTracesAreTheRaceStepByStep) {
    RaceScreenFixture f;
    const RaceRecording race =
        driveRace(f, {"telemetry", "CasualRace", 3, 1, 402.0, 5600, 1.0 / 60.0, false, false});
    ASSERT_TRUE(race.complete);
    const ReplayRun run = ReplayRun::Of(race, true);
    ASSERT_TRUE(run.Reproduces(race));
    const Chart chart = ChartSeries::TelemetryChart(run, race, ChartUnits{});
    ASSERT_EQ(chart.series.size(), 4u);
    const Chart::Series& speed = chart.series[0];
    const std::size_t from = static_cast<std::size_t>(run.raceStartStep - 1);
    // The player's traces run from the start to the step it crossed the line.
    const std::size_t finish = from + speed.y.size() - 1;
    ASSERT_LT(finish, run.player.size());
    EXPECT_GE(run.player[finish].distance, 402.0);
    EXPECT_LT(run.player[finish - 1].distance, 402.0);
    for (std::size_t k = 0; k < speed.y.size(); k += 37)
        EXPECT_DOUBLE_EQ(speed.y[k], run.player[from + k].speed * 3.6);
    EXPECT_DOUBLE_EQ(chart.series[1].y.back(), run.player[finish].rpm);
    // A mark at every change of the player's gear after the start, up to the line.
    int changes = 0;
    for (std::size_t i = from + 1; i <= finish; ++i) changes += run.player[i].gear != run.player[i - 1].gear;
    int playerMarks = 0;
    for (const Chart::Mark& m : chart.marks) playerMarks += !m.text.empty();
    EXPECT_EQ(playerMarks, changes);
    EXPECT_GE(changes, 3);
    ASSERT_EQ(chart.bands.size(), 1u);
    EXPECT_EQ(chart.bands[0].lo, run.greenLow);
    // In mph the speeds scale and the axis says so.
    const Chart mph = ChartSeries::TelemetryChart(run, race, ChartUnits{true});
    EXPECT_EQ(mph.left.label, "Speed mph");
    EXPECT_NEAR(mph.series[0].y.back(), speed.y.back() / 1.609344, 1e-9);
}

TEST_F(Charts, TelemetryTracesEndWhereEachCarCrossedTheLine) {
    // Past its line nobody drives a car: the rival holds its last gear at the curve's end
    // and its speed would run flat to the end of the recording.
    struct RunOut {
        const char* name;
        int carNumber;
        int shiftRpm;
        bool playerWins;
    };
    const RunOut cases[] = {{"rival first", 3, 3000, false}, {"player first", 8, 5600, true}};
    for (const RunOut& c : cases) {
        SCOPED_TRACE(c.name);
        RaceScreenFixture f;
        const RaceRecording race = driveRace(
            f, {"run-out", "CasualRace", c.carNumber, 1, 402.0, c.shiftRpm, 1.0 / 60.0, false, false});
        ASSERT_TRUE(race.complete);
        const ReplayRun run = ReplayRun::Of(race, true);
        ASSERT_TRUE(run.Reproduces(race));
        ASSERT_EQ(race.outcome.playerWon, c.playerWins);
        const Chart chart = ChartSeries::TelemetryChart(run, race, ChartUnits{});
        const std::size_t from = static_cast<std::size_t>(run.raceStartStep - 1);
        const std::size_t recorded = std::min(run.player.size(), run.opponent.size()) - from;
        const std::vector<CarSample>* cars[2] = {&run.player, &run.opponent};
        for (int k = 0; k < 2; ++k) {
            const Chart::Series& speed = chart.series[std::size_t(2 * k)];
            const Chart::Series& rpm = chart.series[std::size_t(2 * k + 1)];
            ASSERT_EQ(rpm.y.size(), speed.y.size());
            ASSERT_GE(speed.y.size(), 2u);
            const std::vector<CarSample>& car = *cars[k];
            const std::size_t last = from + speed.y.size() - 1;
            EXPECT_LT(car[last - 1].distance, 402.0) << k;
            if (speed.y.size() < recorded) {
                EXPECT_GE(car[last].distance, 402.0) << k;
            } else {
                EXPECT_EQ(speed.y.size(), recorded) << k; // still racing when the recording ended
            }
            // No stretch of the trace sits flat at one speed.
            std::size_t flat = 0, longest = 0;
            for (std::size_t i = 1; i < speed.y.size(); ++i) {
                flat = speed.y[i] == speed.y[i - 1] && speed.y[i] > 0.0 ? flat + 1 : 0;
                longest = std::max(longest, flat);
            }
            EXPECT_LT(longest, 30u) << k;
        }
        // The loser's traces are the longer, and the time axis reaches their end.
        const std::size_t loser = c.playerWins ? 2 : 0;
        EXPECT_GT(chart.series[loser].y.size(), chart.series[2 - loser].y.size());
        EXPECT_GE(chart.x.hi, chart.series[loser].x.back());
    }
}

} // namespace
