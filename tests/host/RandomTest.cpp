/*
 * Pins the integer draws of the seeded generator and checks the bounds that range() keeps. One
 * test compares draws with fixed values and between seeds; the other sweeps narrow, full-width,
 * empty and reversed ranges.
 */
#include <gtest/gtest.h>

#include <set>

#include "host/Random.h"

TEST(Random, SameSeedSameDrawsOnEveryPlatform) {
    // Pinned values: any change in the generator or in range() breaks saved replays.
    host::Random r(42);
    int expected[] = {82, 66, 54, 81, 34, 44, 37, 68};
    for (int e : expected) EXPECT_EQ(r.range(0, 100), e);
    host::Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        differs |= x != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(Random, RangeExcludesTheUpperBoundAndCoversTheRest) {
    host::Random r(1);
    struct Case {
        int lo, hi;
    } cases[] = {
        {0, 4}, {500, 4000}, {-3, 3}, {0, 6}, {2147483646, 2147483647}, {-2147483647 - 1, 2147483647}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) {
            int v = r.range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
            seen.insert(v);
        }
        // Widened first, since the last case spans 4294967295 and would overflow an int. Only
        // spans up to 6 are small enough to expect each value within 4000 draws.
        if (static_cast<long long>(c.hi) - c.lo <= 6) {
            EXPECT_EQ(seen.size(), size_t(c.hi - c.lo)) << c.lo << ".." << c.hi;
        }
    }
    EXPECT_EQ(r.range(5, 5), 5); // empty range
    EXPECT_EQ(r.range(9, 3), 9); // reversed range
}
