// The shift light's one rule: the green window that dragsim and the playtest driver
// shift in is exactly the set of engine speeds at which the cluster's level is green,
// for the game's cars and for templates with extreme values.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "vehicle/ShiftLight.h"

namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

TEST(ShiftLight, TheWindowIsWhereTheLevelShowsGreen) {
    struct Case {
        std::int32_t bestRPM, spacing, low, high;
    };
    const Case table[] = {
        {5800, 250, 6000, 6249},                         // k = 21
        {4000, 250, 4500, 4749},                         // k = 15
        {5300, 250, 5500, 5749},                         // k = 19 (3 x 5300 / 800 = 19.875, truncated)
        {0, 250, 750, 999},      {799, 250, 1250, 1499}, // k = 2
        {6000, 100, 2500, 2599},                         // another spacing: 100 x (22 + 3)
        {5800, 0, 24, 24},                               // spacing 0 counts as 1
    };
    for (const Case& c : table) {
        const ShiftLight::RpmWindow w = ShiftLight::greenWindow(c.bestRPM, c.spacing);
        EXPECT_EQ(w.low, c.low) << c.bestRPM << " / " << c.spacing;
        EXPECT_EQ(w.high, c.high) << c.bestRPM << " / " << c.spacing;
        // Every speed from well below to well above: green exactly inside the window.
        for (std::int32_t rpm = 0; rpm <= c.high + 2000; ++rpm)
            ASSERT_EQ(ShiftLight::isGreen(ShiftLight::level(rpm, c.bestRPM, c.spacing)),
                      rpm >= w.low && rpm <= w.high)
                << "rpm " << rpm << ", bestRPM " << c.bestRPM << ", spacing " << c.spacing;
    }
}

TEST(ShiftLight, ExtremeTemplateValuesNeitherOverflowNorWrap) {
    // 3 x bestRPM does not fit 32 bits here; the level is still the exact value.
    EXPECT_EQ(ShiftLight::level(kIntMax, kIntMax),
              std::int64_t{kIntMax} / 250 - (3 * std::int64_t{kIntMax}) / 800);
    EXPECT_EQ(ShiftLight::level(kIntMin, kIntMin),
              std::int64_t{kIntMin} / 250 - (3 * std::int64_t{kIntMin}) / 800);
    // The largest bestRPM still has its window inside the range: 250 x (8053063 + 3).
    const ShiftLight::RpmWindow top = ShiftLight::greenWindow(kIntMax);
    EXPECT_EQ(top.low, 2013266500);
    EXPECT_EQ(top.high, 2013266749);
    // A window beyond the range stops at its end instead of wrapping.
    const ShiftLight::RpmWindow high = ShiftLight::greenWindow(kIntMax, kIntMax);
    EXPECT_EQ(high.low, kIntMax);
    EXPECT_EQ(high.high, kIntMax);
    const ShiftLight::RpmWindow low = ShiftLight::greenWindow(kIntMin, kIntMax);
    EXPECT_EQ(low.low, kIntMin);
    EXPECT_EQ(low.high, kIntMin);
}

} // namespace
