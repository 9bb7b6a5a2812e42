// What the engine's voice is told to do, step by step: the launch carries the revs
// through first gear's bite instead of dropping to idle, the limiter and the overrun
// are told apart from full load, shifts cut and clunk, turbos spool and blow off.
#include <gtest/gtest.h>

#include "content/EngineSoundModel.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

struct Drive {
    EngineSoundModel model;
    sound::EngineInput in;
    EngineReading r;
    Drive(sound::Aspiration a = sound::Aspiration::Atmospheric) {
        in.voice = sound::EngineVoice::of(sound::EngineLayout::I6, a, 3.0f);
        r.minRpm = 800;
        r.maxRpm = 6500;
        r.rpm = 800;
        r.gear = 0;
    }
    EngineEvents step() { return model.step(r, kDt, in); }
};

TEST(EngineSoundModel, TheLaunchCarriesThroughWithoutTheSnapToIdle) {
    for (double revving : {6500.0, 800.0}) {
        Drive d;
        d.r.throttle = revving > 1000 ? 1.0 : 0.0;
        d.r.rpm = revving;
        for (int i = 0; i < 60; ++i) d.step(); // in neutral on the line
        // First gear bites: the physics' revs fall to idle with the car standing.
        d.r.gear = 1;
        d.r.throttle = 1.0;
        d.r.rpm = 800;
        const double bite = 800 + d.model.biteShare * (6500 - 800);
        double lowest = 1e9;
        for (int i = 0; i < 90; ++i) {
            d.step();
            if (i > 20) lowest = std::min(lowest, d.in.rpm);
            d.r.rpm += 15; // the car gathers speed
            d.r.speedKmh += 0.5;
        }
        EXPECT_GT(lowest, bite * 0.97) << "from " << revving << ": the clutch holds the revs at its bite";
        // Once the wheels' revs pass the bite, the voice is the engine again.
        d.r.rpm = bite + 300;
        d.step();
        d.step();
        EXPECT_NEAR(d.in.rpm, bite + 300, 1.0);
        EXPECT_FALSE(d.model.slipping);
    }
}

TEST(EngineSoundModel, LoadLimiterAndOverrunAreToldApart) {
    struct Case {
        const char* what;
        int gear;
        double throttle, rpm;
        float load;
        bool limiter;
    };
    const Case cases[] = {
        {"full load in gear", 3, 1.0, 5000, 1.0f, false},
        {"revving free in neutral", 0, 1.0, 4000, 0.5f, false},
        {"on the limiter", 3, 1.0, 6500, 1.0f, true},
        {"the overrun: a lift in gear", 3, 0.0, 5000, 0.0f, false},
        {"lifted at the cut: no limiter", 3, 0.0, 6500, 0.0f, false},
    };
    for (const Case& c : cases) {
        Drive d;
        d.r.gear = c.gear;
        d.r.throttle = c.throttle;
        d.r.rpm = c.rpm;
        d.r.speedKmh = 100;
        d.step();
        d.step();
        EXPECT_FLOAT_EQ(d.in.load, c.load) << c.what;
        EXPECT_EQ(d.in.limiter, c.limiter) << c.what;
        EXPECT_DOUBLE_EQ(d.in.rpm, c.rpm) << c.what;
    }
}

TEST(EngineSoundModel, ShiftsCutAndClunkAndTurbosBlowOff) {
    for (auto a : {sound::Aspiration::Atmospheric, sound::Aspiration::TwinTurbo}) {
        Drive d(a);
        d.r.gear = 2;
        d.r.throttle = 1.0;
        d.r.rpm = 6000;
        d.r.speedKmh = 90;
        for (int i = 0; i < 120; ++i) EXPECT_FALSE(d.step().shift);
        const float spooled = d.model.boost;
        d.r.gear = 3;
        d.r.rpm = 4500;
        EngineEvents e = d.step();
        EXPECT_TRUE(e.shift);
        EXPECT_FLOAT_EQ(d.in.cut, 1.0f) << "the ignition cuts for the shift";
        for (int i = 0; i < 10; ++i) d.step();
        EXPECT_FLOAT_EQ(d.in.cut, 0.0f) << "and comes back";
        if (a == sound::Aspiration::Atmospheric) {
            EXPECT_FLOAT_EQ(spooled, 0.0f);
            EXPECT_FLOAT_EQ(e.blowOff, 0.0f);
        } else {
            EXPECT_GT(spooled, 0.7f) << "boost built up";
            EXPECT_GT(e.blowOff, 0.7f) << "vented at the shift";
            for (int i = 0; i < 120; ++i) d.step();
            d.r.throttle = 0.0;
            EXPECT_GT(d.step().blowOff, 0.3f) << "and at a lift";
        }
    }
}

} // namespace
