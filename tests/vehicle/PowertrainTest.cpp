// Torque curve, engine, gearbox and final drive, with the worked figures of the
// vehicle model.
#include <gtest/gtest.h>

#include "host/Time.h"
#include "vehicle/Differential.h"
#include "vehicle/Engine.h"
#include "vehicle/TorqueCurve.h"
#include "vehicle/Transmission.h"

namespace {
TorqueCurve defaultCurve() {
    // Speeds and torques pair up by index. Between two points the torque is linear: 2000 rpm lies
    // halfway from 1000 to 3000, giving 200 + 0.5 × 173 = 286.5.
    return TorqueCurve({1000, 3000, 4250, 5500}, {200, 373, 300, 200});
}
// First gear uses index 0 and fourth gear index 3. Neutral is gear 0 and has no entry here.
const std::vector<double> kDefaultRatios{2.84, 1.55, 1.0, 0.7};

// The plain classes read the step length from the standalone clock when no Host runs.
struct FixedStep {
    // Changes the step length on the shared clock, so the old value is kept and put back when the
    // scope ends. Otherwise later tests would run with this step.
    explicit FixedStep(float dt) : saved(host::time().fixedDeltaTime()) {
        host::time().setFixedDeltaTime(dt);
    }
    ~FixedStep() { host::time().setFixedDeltaTime(saved); }
    float saved;
};

Transmission stockBox(int gearsPreset = 0) {
    return Transmission(kDefaultRatios, TransmissionTuning(TuningType::Level0Stock),
                        TransmissionGearsTuning(static_cast<GearsTuningType>(gearsPreset)));
}
} // namespace

TEST(TorqueCurve, InterpolatesBetweenPointsAndHitsThemExactly) {
    struct Case {
        double rpm, torque;
    } cases[] = {
        {2000, 286.5}, {4800, 256.0}, {1000, 200.0}, {3000, 373.0},
        {4250, 300.0}, {5500, 200.0}, {3625, 336.5},
    };
    for (const Case& c : cases) {
        // A new curve per case, because a lookup that finds no segment returns the torque of the
        // previous one and could hide a miss.
        TorqueCurve curve = defaultCurve();
        EXPECT_DOUBLE_EQ(curve.GetTorque(c.rpm), c.torque) << c.rpm;
        // Without an argument the call returns what the lookup just before it stored, so the order
        // of these two checks matters.
        EXPECT_DOUBLE_EQ(curve.GetTorque(), c.torque) << "stored result";
    }
    TorqueCurve curve = defaultCurve();
    EXPECT_EQ(curve.GetTorque(3000), 373.0);
    EXPECT_EQ(curve.GetTorque(5500), 200.0);
}

TEST(TorqueCurve, OutsideTheCurveKeepsTheLastTorque) {
    TorqueCurve fresh = defaultCurve();
    EXPECT_EQ(fresh.GetTorque(999), 0.0); // never found one
    TorqueCurve curve = defaultCurve();
    curve.GetTorque(2000);
    // Both speeds lie just outside 1000 to 5500, so the 286.5 found at 2000 rpm stays in place. It
    // is neither reset to 0 nor replaced by the torque of the nearest end point.
    EXPECT_DOUBLE_EQ(curve.GetTorque(999), 286.5);
    EXPECT_DOUBLE_EQ(curve.GetTorque(5501), 286.5);
    TorqueCurve single({1000}, {150});
    EXPECT_EQ(single.GetTorque(1000), 0.0); // one point is no segment
    TorqueCurve empty;
    EXPECT_EQ(empty.GetTorque(1000), 0.0);
    EXPECT_EQ(empty.GetMinRPM(), 0.0);
    EXPECT_EQ(empty.GetMaxRPM(), 0.0);
    // Mismatched arrays use the points both have and never read past the shorter one.
    TorqueCurve ragged({1000, 2000, 3000}, {100, 200});
    EXPECT_DOUBLE_EQ(ragged.GetTorque(1500), 150.0);
    // The third speed has no torque, so the usable curve ends at 2000 rpm. 2500 is outside it and
    // returns the 150 stored by the line before.
    EXPECT_DOUBLE_EQ(ragged.GetTorque(2500), 150.0);
}

TEST(Engine, RevsFreelyInNeutralWithinTheCurve) {
    FixedStep step(0.02f);
    Engine engine(defaultCurve(), EngineTuning(TuningType::Level0Stock));
    EXPECT_EQ(engine.GetCurrentRPM(), 0.0);
    // A negative feedback speed means no gear is engaged, so the throttle alone moves the engine
    // speed. At full throttle one 0.02 s step adds 100 rpm, a rate of 5000 rpm per second.
    engine.SetInputFeedbackRPM(-1, 1.0);
    EXPECT_EQ(engine.GetCurrentRPM(), 1000.0); // 0 + 100 is below idle
    // 45 steps of 100 rpm climb from 1000 to 5500. The tolerance absorbs the rounding of the
    // single-precision step length, which adds up over the loop.
    for (int i = 1; i <= 45; ++i) {
        engine.SetInputFeedbackRPM(-1, 1.0);
        EXPECT_NEAR(engine.GetCurrentRPM(), 1000.0 + 100.0 * i, 1e-3) << i;
    }
    // One step more would reach about 5600 rpm, so this checks the upper clamp, which lands on the
    // limit exactly.
    engine.SetInputFeedbackRPM(-1, 1.0);
    EXPECT_EQ(engine.GetCurrentRPM(), 5500.0);
    engine.SetInputFeedbackRPM(-1, 0.0);
    // With the throttle closed a step takes off 60 rpm, which is 3000 rpm per second. The 100
    // steps that follow could remove 6000 rpm, more than enough to reach the idle clamp at 1000.
    EXPECT_NEAR(engine.GetCurrentRPM(), 5440.0, 1e-3);
    for (int i = 0; i < 100; ++i) engine.SetInputFeedbackRPM(-1, 0.0);
    EXPECT_EQ(engine.GetCurrentRPM(), 1000.0);
}

TEST(Engine, FollowsTheWheelsInGearClampedToTheCurve) {
    struct Case {
        double before, fedBack, after;
    } cases[] = {
        {4000, 0, 1000},       // standstill in gear: idle, whatever it was
        {0, 2500.25, 2500.25}, // exactly representable in single precision
        {1000, 7000, 5500},    // wheels faster than the curve
        {1000, 5500, 5500},
    };
    for (const Case& c : cases) {
        Engine engine(defaultCurve(), EngineTuning(TuningType::Level0Stock));
        // Puts the engine at its starting speed through the same call. The 0 in the second case is
        // clamped to 1000 here, which does not matter because the next feedback replaces the speed
        // outright.
        engine.SetInputFeedbackRPM(c.before, 1.0);
        engine.SetInputFeedbackRPM(c.fedBack, 1.0);
        EXPECT_EQ(engine.GetCurrentRPM(), c.after) << c.fedBack;
    }
    // The clamp narrows to single precision.
    Engine engine(defaultCurve(), EngineTuning(TuningType::Level0Stock));
    // 2000.1 has no exact single-precision form, so even a speed well inside the range comes back
    // slightly changed. Tests that compare exactly need values such as 2500.25.
    engine.SetInputFeedbackRPM(2000.1, 1.0);
    EXPECT_EQ(engine.GetCurrentRPM(), static_cast<double>(2000.1f));
    EXPECT_NE(engine.GetCurrentRPM(), 2000.1);
}

TEST(Engine, TorqueWithThrottleAndUpgrade) {
    struct Case {
        int level;
        double rpm, throttle, torque;
    } cases[] = {
        {0, 3000, 1.0, 373.0}, {6, 3000, 1.0, 428.95}, {6, 3000, 0.0, 0.0},
        {0, 2000, 0.0, 0.0},   {0, 2000, 0.5, 143.25}, {1, 1000, 1.0, 205.0},
    };
    for (const Case& c : cases) {
        Engine engine(defaultCurve(), EngineTuning(static_cast<TuningType>(c.level)));
        // The speed must be set before the torque is computed, since the curve is read at the
        // current speed. The result is curve torque × throttle × (1 + upgrade): at level 6 and
        // 3000 rpm, 373 × 1 × 1.15 = 428.95.
        engine.SetInputFeedbackRPM(c.rpm, c.throttle);
        engine.ComputeOutputTorque(c.throttle);
        EXPECT_NEAR(engine.GetOutputTorque(), c.torque, 1e-9) << c.level << " " << c.rpm;
    }
}

TEST(Engine, ReplacingTheCurveMovesTheRange) {
    Engine engine(defaultCurve(), EngineTuning(TuningType::Level0Stock));
    EXPECT_EQ(engine.GetMinRPM(), 1000.0);
    EXPECT_EQ(engine.GetMaxRPM(), 5500.0);
    // The limits come from the first and last points of the new curve. 7000.5 is exactly
    // representable in single precision, so the comparison can be exact.
    engine.SetTorqueCurve(TorqueCurve({800, 7000.5}, {100, 300}));
    EXPECT_EQ(engine.GetMinRPM(), 800.0);
    EXPECT_EQ(engine.GetMaxRPM(), 7000.5);
    engine.SetRPMIncreaseRate(1.0);
    engine.SetRPMDecreaseRate(2.0);
    EXPECT_EQ(engine.GetRPMIncreaseRate(), 1.0);
    EXPECT_EQ(engine.GetRPMDecreaseRate(), 2.0);
}

TEST(Transmission, GearingPresetsRaiseEveryRatio) {
    struct Case {
        int preset;
        std::vector<double> ratios;
    } cases[] = {
        {0, {2.84, 1.55, 1.0, 0.7}},
        {1, {3.195, 1.74375, 1.125, 0.7875}},
        {2, {3.55, 1.9375, 1.25, 0.875}},
    };
    for (const Case& c : cases) {
        std::vector<double> stock = kDefaultRatios;
        // The preset scales the ratios by 1, 1.125 or 1.25, so first gear becomes 2.84 × 1.125 =
        // 3.195 with preset 1.
        Transmission box(stock, TransmissionTuning(TuningType::Level0Stock),
                         TransmissionGearsTuning(static_cast<GearsTuningType>(c.preset)));
        // Stops the test on a wrong gear count, because the loop below indexes four ratios.
        ASSERT_EQ(box.GetNumberOfGears(), 4);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(box.GetGearRatios()[i], c.ratios[i], 1e-12) << c.preset << i;
        EXPECT_EQ(stock, kDefaultRatios); // the car's own ratios stay stock
        EXPECT_EQ(box.GetCurrentGear(), 1);
    }
}

TEST(Transmission, TorqueAndFeedbackThroughFirstGearAndNeutral) {
    FixedStep step(0.02f);
    Transmission box = stockBox();
    box.SetInputTorque(100);
    box.SetInputFeedbackRPM(500);
    box.ComputeOutputTorque();
    box.ComputeOutputFeedbackRpm();
    // Torque is multiplied by the ratio and by the stock efficiency of 0.87: 100 × 2.84 × 0.87 =
    // 247.08. The feedback speed takes the ratio alone, 500 × 2.84 = 1420.
    EXPECT_NEAR(box.GetOutputTorque(), 247.08, 1e-9);
    EXPECT_DOUBLE_EQ(box.GetOutputFeedbackRPM(), 1420.0);
    EXPECT_EQ(box.GetCurrentGearRation(), 2.84);

    // Drop to neutral (the delay must pass first).
    for (int i = 0; i < 16; ++i) box.ComputeShifting(0, 0);
    // The 16 idle steps bring the timer to 0.32 s, past the 0.3 s delay, so this request is
    // carried out on the spot.
    box.ComputeShifting(0, 1);
    ASSERT_EQ(box.GetCurrentGear(), 0);
    box.ComputeOutputTorque();
    box.ComputeOutputFeedbackRpm();
    EXPECT_EQ(box.GetOutputTorque(), 0.0);
    // -1 is the value the engine takes as neutral. A 0 would instead mean wheels at standstill in
    // gear and hold the engine at idle.
    EXPECT_EQ(box.GetOutputFeedbackRPM(), -1.0);
    EXPECT_EQ(box.GetCurrentGearRation(), 0.0);
}

TEST(Transmission, ShiftDelayCountsStepsStrictlyAboveThreeTenths) {
    FixedStep step(0.02f);
    Transmission box = stockBox();
    // Held shift-up from the start: steps 1 to 16 count the timer, the 17th shifts.
    int shiftSteps[3] = {};
    int found = 0;
    // The loop ends right after the third shift, at step 51, which is why the timer is still 0 in
    // the last check.
    for (int s = 1; s <= 60 && found < 3; ++s) {
        const int before = box.GetCurrentGear();
        box.ComputeShifting(1, 0);
        if (box.GetCurrentGear() != before) shiftSteps[found++] = s;
        if (s == 15) {
            // The single-precision 0.02 is slightly below 0.02, so 15 steps add up to just under
            // 0.3 and step 16 still counts instead of shifting.
            EXPECT_LT(box.GetTimePassedSinceLastShift(), 0.3);
        }
        if (s == 16) {
            EXPECT_NEAR(box.GetTimePassedSinceLastShift(), 0.32, 1e-6);
        }
    }
    EXPECT_EQ(shiftSteps[0], 17);
    EXPECT_EQ(shiftSteps[1], 34);
    EXPECT_EQ(shiftSteps[2], 51);
    EXPECT_EQ(box.GetCurrentGear(), 4);
    EXPECT_EQ(box.GetTimePassedSinceLastShift(), 0.0);
}

TEST(Transmission, RefusedShiftsChangeNothingAndHoldTheTimer) {
    FixedStep step(0.02f);
    struct Case {
        const char* what;
        int startGear; // reached by shifting from first
        double up, down;
        int gearAfter;
    } cases[] = {
        {"down in neutral", 0, 0, 1, 0},
        {"up in top gear", 4, 1, 0, 4},
        {"both in neutral: down refused, up not tried", 0, 1, 1, 0},
        {"both in second: down wins", 2, 1, 1, 1},
        {"up from neutral engages first", 0, 1, 0, 1},
        {"down from first engages neutral", 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transmission box = stockBox();
        auto wait = [&] {
            // 16 steps without a request give 0.32 s, enough for the next request to pass the
            // delay.
            for (int i = 0; i < 16; ++i) box.ComputeShifting(0, 0);
        };
        // Moves one gear per round, waiting out the delay before the request. Top gear takes three
        // rounds from first.
        while (box.GetCurrentGear() != c.startGear) {
            wait();
            box.ComputeShifting(c.startGear > box.GetCurrentGear() ? 1 : 0,
                                c.startGear < box.GetCurrentGear());
        }
        // Lets the delay pass again, so that a refusal below comes from the gear limits and not
        // from the timer.
        wait();
        const double timer = box.GetTimePassedSinceLastShift();
        box.ComputeShifting(c.up, c.down);
        EXPECT_EQ(box.GetCurrentGear(), c.gearAfter);
        // A refused request leaves the timer exactly as it was, without adding the step, while a
        // completed shift resets it to 0.
        const double expected = c.gearAfter == c.startGear ? timer : 0.0;
        EXPECT_EQ(box.GetTimePassedSinceLastShift(), expected);
    }
}

TEST(Transmission, ABoxWithoutGearsActsAsNeutral) {
    FixedStep step(0.02f);
    // With no ratio to look up, the box must give the neutral results, zero torque and a feedback
    // of -1, rather than read an empty list.
    Transmission box(std::vector<double>{}, TransmissionTuning(TuningType::Level0Stock),
                     TransmissionGearsTuning(GearsTuningType::Stock));
    box.SetInputTorque(100);
    box.SetInputFeedbackRPM(100);
    box.ComputeOutputTorque();
    box.ComputeOutputFeedbackRpm();
    EXPECT_EQ(box.GetOutputTorque(), 0.0);
    EXPECT_EQ(box.GetOutputFeedbackRPM(), -1.0);
    EXPECT_EQ(box.GetCurrentGearRation(), 0.0);
}

TEST(Differential, FinalDrivePresetsAndUpgrade) {
    struct Case {
        int level, preset;
        double finalDrive, torqueOut;
    } cases[] = {
        {0, 0, 2.73, 100 * 2.73 * 0.90},   {0, 1, 2.8665, 100 * 2.8665 * 0.90},
        {0, 2, 3.003, 100 * 3.003 * 0.90}, {5, 0, 2.73, 273.0},
        {6, 0, 2.73, 100 * 2.73 * 1.02},
    };
    for (const Case& c : cases) {
        // The gearing preset changes the ratio and the upgrade level changes the efficiency.
        // Preset 1 gives 2.73 × 1.05 = 2.8665, and level 0 passes on 90 percent of the torque.
        Differential diff(2.73, DifferentialTuning(static_cast<TuningType>(c.level)),
                          DifferentialGearsTuning(static_cast<GearsTuningType>(c.preset)));
        EXPECT_NEAR(diff.GetGearRatioFinalDrive(), c.finalDrive, 1e-12);
        diff.SetInputTorque(100);
        diff.ComputeOutputTorque();
        EXPECT_NEAR(diff.GetOutputTorque(), c.torqueOut, 1e-9);
        diff.SetInputFeedbackRPM(10);
        diff.ComputeOutputFeedbackRPM();
        // The feedback speed follows the ratio alone, so the upgrade level leaves it at 10 × 2.73
        // = 27.3 with the stock preset.
        EXPECT_NEAR(diff.GetOutputFeedbackRPM(), 10 * c.finalDrive, 1e-9);
    }
}
