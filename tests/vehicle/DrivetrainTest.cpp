// The drivetrain's per-step chain and gear limits, and the resistance forces.
#include <gtest/gtest.h>

#include <cmath>

#include "host/Time.h"
#include "vehicle/Drivetrain.h"
#include "vehicle/Resistance.h"

namespace {
// Checks single drivetrain steps against numbers worked out by hand. Torque runs from the engine
// through the gearbox and differential to a force at the wheel, while road speed runs back through
// the same ratios to set the engine's RPM. Gear and shift timing carry over from call to call, so
// the order of steps within a test matters. The drivetrain tests first pin the host's shared time
// step to 0.02 s, the step their expected values hold for. The last test covers drag and rolling
// friction, which need no time step.
Drivetrain defaultDrivetrain(int level = 0, int gearsPreset = 0) {
    const auto l = static_cast<TuningType>(level);
    const auto p = static_cast<GearsTuningType>(gearsPreset);
    return Drivetrain(TorqueCurve({1000, 3000, 4250, 5500}, {200, 373, 300, 200}), {2.84, 1.55, 1.0, 0.7},
                      2.73, EngineTuning(l), TransmissionTuning(l), TransmissionGearsTuning(p),
                      DifferentialTuning(l), DifferentialGearsTuning(p));
}
// Must stay a float: widened to double it is about 0.300000012, and the exact comparisons below
// rely on that value, not on 0.3.
constexpr float kRadius = 0.3f;

// Changes the host-wide step for one scope. The old value is read in the initializer, before the
// body overwrites it, and is restored even when a failed ASSERT returns early.
struct FixedStep {
    explicit FixedStep(float dt) : saved(host::time().fixedDeltaTime()) {
        host::time().setFixedDeltaTime(dt);
    }
    ~FixedStep() { host::time().setFixedDeltaTime(saved); }
    float saved;
};
} // namespace

TEST(Drivetrain, LaunchForceAtStandstillInFirstGear) {
    FixedStep step(0.02f);
    Drivetrain d = defaultDrivetrain();
    d.ComputeVehicleMovingForce(0.0f, kRadius, 1.0, 0.0, 0.0);
    EXPECT_EQ(d.GetCurrentRpm(), 1000.0);
    EXPECT_DOUBLE_EQ(d.engine.GetOutputTorque(), 200.0);
    // 200 × 2.84 × 0.87 = 494.16 N·m; the differential then gives 494.16 × 2.73 × 0.90 = 1214.15.
    EXPECT_NEAR(d.transmission.GetOutputTorque(), 494.16, 1e-9);
    EXPECT_NEAR(d.differential.GetOutputTorque(), 1214.15, 0.005);
    // 1214.15... N·m over the single-precision 0.3 m radius.
    EXPECT_NEAR(d.GetVehicleMovingForce(), 4047.2, 0.05);
    EXPECT_DOUBLE_EQ(d.GetVehicleMovingForce(), d.differential.GetOutputTorque() / double(kRadius));
}

TEST(Drivetrain, WheelSpeedFeedsTheEngineInSinglePrecision) {
    FixedStep step(0.02f);
    Drivetrain d = defaultDrivetrain();
    const float v = 10.0f;
    d.ComputeVehicleMovingForce(v, kRadius, 1.0, 0.0, 0.0);
    const float wheelRpm = v * 60.0f / ((kRadius + kRadius) * 3.1415927f);
    const double engineRpm = double(wheelRpm) * 2.73 * 2.84;
    // The result is narrowed to float once more, so exact equality needs the same roundings in the
    // same places.
    EXPECT_EQ(d.GetCurrentRpm(), double(float(engineRpm)));
    EXPECT_NEAR(d.GetCurrentRpm(), 2467.92, 0.01); // 318.31 wheel RPM × 2.73 × 2.84
}

TEST(Drivetrain, SpeedLimitOfEachGear) {
    FixedStep step(0.02f);
    struct Case {
        int gear;
        double limit;
    } cases[] = {{1, 22.29}, {2, 40.83}, {3, 63.29}, {4, 90.42}};
    Drivetrain d = defaultDrivetrain();
    for (const Case& c : cases) {
        // The same drivetrain climbs from case to case, so the gears must be listed in ascending
        // order.
        while (d.GetCurrentGear() < c.gear) {
            // A shift counts only after a delay; 16 steps (0.32 s) without a request let it pass.
            for (int i = 0; i < 16; ++i) d.ComputeVehicleMovingForce(0, kRadius, 0, 0, 0);
            d.ComputeVehicleMovingForce(0, kRadius, 0, 1, 0);
        }
        EXPECT_NEAR(d.GetMaxVelocityAtCurrentGear(kRadius), c.limit, 0.005) << c.gear;
    }
    EXPECT_NEAR(d.GetMaxVelocityAtCurrentGear(kRadius) * 3.6, 325.5, 0.05);
    // Top RPM through both ratios gives 709.4 wheel RPM, times the circumference over 60 is 22.29
    // m/s. Exact equality depends on this order of operations and on pi's float value.
    const double first = 5500.0 / 2.84 / 2.73 * 2.0 * 3.1415927410125732 * double(kRadius) / 60.0;
    Drivetrain fresh = defaultDrivetrain();
    EXPECT_EQ(fresh.GetMaxVelocityAtCurrentGear(kRadius), first);
    EXPECT_NEAR(first * 3.6, 80.2, 0.05);
}

TEST(Drivetrain, NeutralGivesNoForceAndNoLimit) {
    FixedStep step(0.02f);
    Drivetrain d = defaultDrivetrain();
    for (int i = 0; i < 16; ++i) d.ComputeVehicleMovingForce(0, kRadius, 1, 0, 0);
    d.ComputeVehicleMovingForce(0, kRadius, 1, 0, 1);
    ASSERT_EQ(d.GetCurrentGear(), 0);
    d.ComputeVehicleMovingForce(5.0f, kRadius, 1, 0, 0);
    EXPECT_EQ(d.GetVehicleMovingForce(), 0.0);
    EXPECT_TRUE(std::isinf(d.GetMaxVelocityAtCurrentGear(kRadius)));
    // isinf also accepts minus infinity, which would be a limit below every speed.
    EXPECT_GT(d.GetMaxVelocityAtCurrentGear(kRadius), 0.0);
    // Free revving: the step after the shift the engine rises by 100 RPM.
    const double before = d.GetCurrentRpm();
    d.ComputeVehicleMovingForce(5.0f, kRadius, 1, 0, 0);
    EXPECT_NEAR(d.GetCurrentRpm(), before + 100.0, 1e-3);
}

TEST(Drivetrain, AShiftMultipliesTorqueAtOnceButMovesTheEngineNextStep) {
    FixedStep step(0.02f);
    Drivetrain d = defaultDrivetrain();
    // 15 m/s is under first gear's limit and gives about 3702 RPM; second gear brings that to
    // about 2020.
    for (int i = 0; i < 16; ++i) d.ComputeVehicleMovingForce(15.0f, kRadius, 1, 0, 0);
    const double rpmInFirst = d.GetCurrentRpm();
    d.ComputeVehicleMovingForce(15.0f, kRadius, 1, 1, 0);
    ASSERT_EQ(d.GetCurrentGear(), 2);
    EXPECT_EQ(d.GetCurrentRpm(), rpmInFirst); // fed back through first gear
    const double torque = d.engine.GetOutputTorque();
    EXPECT_NEAR(d.transmission.GetOutputTorque(), torque * 1.55 * 0.87, 1e-9);
    d.ComputeVehicleMovingForce(15.0f, kRadius, 1, 0, 0);
    EXPECT_NEAR(d.GetCurrentRpm(), rpmInFirst * 1.55 / 2.84, 0.01);
}

// Drag grows with the square of speed (0.39046875 × 30² = 351.421875), while rolling friction is
// constant once moving: 1500 × 9.8 × 0.02 = 294. At rest, at a crawl and in reverse both are zero.
TEST(Resistance, DragAndRollingFriction) {
    struct Case {
        int body, tires;
        double v, drag, rolling;
    } cases[] = {
        {0, 0, 30.0, -351.421875, -294.0},
        {0, 0, 1.0, -0.390468750, -294.0},
        {0, 0, 0.0001, 0.0, 0.0},
        {0, 0, 0.0, 0.0, 0.0},
        {0, 0, -5.0, 0.0, 0.0},
        {6, 6, 30.0, -351.421875, -96.432},
        {6, 0, 10.0, -39.046875, -241.08},
    };
    for (const Case& c : cases) {
        Resistance r(0.5, 1.5, 1.0, 1500.0, BodyTuning(static_cast<TuningType>(c.body)),
                     TiresTuning(static_cast<TuningType>(c.tires)));
        r.ComputeDragForce(c.v);
        r.ComputeRollingFrictionForce(c.v);
        EXPECT_NEAR(r.GetDragForce(), c.drag, 1e-9) << c.v;
        EXPECT_NEAR(r.GetRollingFrictionForce(), c.rolling, 1e-9) << c.v;
    }
    // Body level 6 takes 18% off the mass (1500 to 1230), which lowers rolling friction to 241.08
    // but leaves drag alone.
    Resistance light(0.5, 1.5, 1.0, 1500.0, BodyTuning(TuningType::Level6MagicSpec),
                     TiresTuning(TuningType::Level0Stock));
    EXPECT_NEAR(light.vehicleMass, 1230.0, 1e-9);
}
