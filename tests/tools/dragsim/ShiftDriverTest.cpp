// The shift styles of dragsim's drivers: where green holds the button, how long late
// waits after the light has left green, and that mixed does some of each.
#include <gtest/gtest.h>

#include "ShiftDriver.h"

namespace {

constexpr std::int32_t kBest = 5859; // the green window is 6000 to 6249 RPM
constexpr std::int32_t kMax = 6559;
constexpr double kStep = 0.02;

// A gear swept from 3000 RPM upwards at `rpmPerSecond`: the RPM at which the driver
// first holds the button, and the time since the light left green then.
struct Press {
    std::int32_t rpm = -1;
    double afterGreen = -1.0;
};

Press sweep(dragsim::ShiftDriver& d, std::int32_t gear, double rpmPerSecond, double& clock) {
    const ShiftLight::RpmWindow w = ShiftLight::greenWindow(kBest);
    double rpm = 3000.0;
    double leftGreen = -1.0;
    for (int i = 0; i < 2000; ++i, clock += kStep, rpm = std::min(rpm + rpmPerSecond * kStep, double(kMax))) {
        const auto r = static_cast<std::int32_t>(rpm);
        if (leftGreen < 0.0 && (r > w.high || r >= kMax - 10)) leftGreen = clock;
        if (d.wantsShiftUp(r, gear, clock)) return {r, leftGreen < 0.0 ? -1.0 : clock - leftGreen};
    }
    return {};
}

TEST(ShiftDriver, StylesReadTheirNames) {
    EXPECT_EQ(dragsim::parseShiftStyle("green"), dragsim::ShiftStyle::Green);
    EXPECT_EQ(dragsim::parseShiftStyle("late"), dragsim::ShiftStyle::Late);
    EXPECT_EQ(dragsim::parseShiftStyle("mixed"), dragsim::ShiftStyle::Mixed);
    for (const char* bad : {"", "Green", "early", "late "})
        EXPECT_FALSE(dragsim::parseShiftStyle(bad)) << bad;
}

TEST(ShiftDriver, GreenHoldsTheButtonInsideTheWindowOnly) {
    host::Random rnd(7);
    dragsim::ShiftDriver d(dragsim::ShiftStyle::Green, kBest, kMax, rnd);
    const ShiftLight::RpmWindow w = ShiftLight::greenWindow(kBest);
    double clock = 0.0;
    std::int32_t lowest = kMax, highest = 0;
    for (std::int32_t gear = 1; gear <= 60; ++gear) {
        // Slow enough that every RPM of the window is seen.
        const Press p = sweep(d, gear, 100.0, clock);
        ASSERT_GE(p.rpm, w.low) << "gear " << gear;
        ASSERT_LE(p.rpm, w.high) << "gear " << gear;
        lowest = std::min(lowest, p.rpm);
        highest = std::max(highest, p.rpm);
    }
    // A point drawn afresh for every gear: the presses spread over the window.
    EXPECT_LT(lowest, w.low + 60);
    EXPECT_GT(highest, w.high - 60);
    EXPECT_FALSE(d.wantsShiftUp(7000, 0, clock)) << "never in neutral";
}

TEST(ShiftDriver, LateReactsAfterTheLightLeavesGreen) {
    // Fast (a low gear: the engine reaches its cut and waits there) and slow sweeps.
    for (double rpmPerSecond : {6000.0, 400.0}) {
        SCOPED_TRACE(rpmPerSecond);
        host::Random rnd(3);
        dragsim::ShiftDriver d(dragsim::ShiftStyle::Late, kBest, kMax, rnd);
        double clock = 0.0, shortest = 1.0, longest = 0.0;
        for (std::int32_t gear = 1; gear <= 40; ++gear) {
            const Press p = sweep(d, gear, rpmPerSecond, clock);
            ASSERT_GE(p.afterGreen, dragsim::ShiftDriver::kLateMin - kStep);
            ASSERT_LE(p.afterGreen, dragsim::ShiftDriver::kLateMax + kStep);
            EXPECT_GT(p.rpm, ShiftLight::greenWindow(kBest).high);
            shortest = std::min(shortest, p.afterGreen);
            longest = std::max(longest, p.afterGreen);
        }
        EXPECT_LT(shortest, dragsim::ShiftDriver::kLateMin + 0.1);
        EXPECT_GT(longest, dragsim::ShiftDriver::kLateMax - 0.1);
    }
}

TEST(ShiftDriver, MixedShiftsSomeGearsGreenAndSomeLate) {
    host::Random rnd(11);
    dragsim::ShiftDriver d(dragsim::ShiftStyle::Mixed, kBest, kMax, rnd);
    const ShiftLight::RpmWindow w = ShiftLight::greenWindow(kBest);
    double clock = 0.0;
    int green = 0, late = 0;
    for (std::int32_t gear = 1; gear <= 100; ++gear) {
        const Press p = sweep(d, gear, 400.0, clock);
        (p.rpm <= w.high ? green : late) += 1;
    }
    EXPECT_GT(green, 30);
    EXPECT_GT(late, 30);
}

} // namespace
