/*
 * Checks how per-car profile keys are spelled and how the integer helpers behave at the limits of
 * int. The key spellings must stay as they are, because stored profiles are looked up by them. The
 * arithmetic and the float conversion must stop at the nearest limit, with NaN becoming 0.
 */
#include <gtest/gtest.h>

#include <limits>

#include "profile/ProfileKeys.h"
#include "profile/Saturating.h"

TEST(ProfileKeys, PerCarKeyIsNameAndDecimalNumber) {
    struct Case {
        std::string_view name;
        int car;
        const char* key;
    } cases[] = {
        {ProfileKeys::engineLevel, 12, "engineLevel12"},
        {ProfileKeys::engineLevel, 3, "engineLevel3"},
        {ProfileKeys::transGearsLevel, 12, "transGearsLevel12"},
        {ProfileKeys::engineLevel, 0, "engineLevel0"},
        {ProfileKeys::engineLevel, -3, "engineLevel-3"},
        {ProfileKeys::carColor, 17, "carColor17"},
        {ProfileKeys::carWheel, std::numeric_limits<int>::min(), "carWheel-2147483648"},
    };
    // The number is appended without padding or separator, and a negative car keeps its minus
    // sign.
    for (const Case& c : cases) EXPECT_EQ(ProfileKeys::perCar(c.name, c.car), c.key);
    EXPECT_EQ(ProfileKeys::Shelby_GT500bought,
              "Shelby_GT500bought"); // lower-case b, as stored profiles have it
}

TEST(Saturating, AddsAndStopsAtTheEnds) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        // The expected results are written out for each pair. For -5 and kMin the true difference
        // is 2147483643, which still fits as kMax - 4, while 0 - kMin is one too large and stops
        // at kMax.
        int a, b, sum, diff, product;
    } cases[] = {
        {1000, 750, 1750, 250, 750000},         {kMax, 4000, kMax, kMax - 4000, kMax},
        {kMax - 10, 10, kMax, kMax - 20, kMax}, {kMin, -1, kMin, kMin + 1, kMax},
        {kMin, 1, kMin + 1, kMin, kMin},        {0, kMin, kMin, kMax, 0},
        {-5, kMin, kMin, kMax - 4, kMax},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(saturatingSub(c.a, c.b), c.diff) << c.a << " - " << c.b;
        EXPECT_EQ(saturatingMul(c.a, c.b), c.product) << c.a << " * " << c.b;
    }
}

TEST(Saturating, FloatToIntNeverUndefined) {
    EXPECT_EQ(truncToInt32(2.9f), 2);
    EXPECT_EQ(truncToInt32(-2.9f), -2);
    EXPECT_EQ(truncToInt32(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(truncToInt32(std::numeric_limits<float>::infinity()), std::numeric_limits<int>::max());
    EXPECT_EQ(truncToInt32(-1e30f), std::numeric_limits<int>::min());
    // A double literal, because float can't hold 2147483647 and would round it up to 2147483648.
    EXPECT_EQ(truncToInt32(2147483647.0), std::numeric_limits<int>::max());
    // The largest float below 2^31 is a whole number in range: it keeps its value (the
    // HUD's own copy of this conversion used to stop it at the maximum).
    EXPECT_EQ(truncToInt32(2147483520.0f), 2147483520);
    EXPECT_EQ(truncToInt32(-2147483648.0f), std::numeric_limits<int>::min());
}
