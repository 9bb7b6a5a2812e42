// The lock-free hand-over of the newest value from one thread to another: the reader
// never sees a half-written value nor an older one after a newer, and ends on the last.
#include <gtest/gtest.h>

#include <thread>

#include "audio/Latest.h"

namespace {

struct Pair {
    long a = 0, b = 0; ///< written together: b is always -a
};

TEST(Latest, TheReaderSeesWholeValuesInOrderAndEndsOnTheLast) {
    al::Latest<Pair> latest;
    EXPECT_EQ(latest.read().a, 0) << "a default value before the first";
    latest.publish({1, -1});
    latest.publish({2, -2});
    EXPECT_EQ(latest.read().a, 2) << "the newest, not the first";
    EXPECT_EQ(latest.read().a, 2) << "and again while nothing new came";

    constexpr long kLast = 200000;
    std::thread writer([&] {
        for (long i = 3; i <= kLast; ++i) latest.publish({i, -i});
    });
    long seen = 2, torn = 0, backwards = 0;
    while (seen < kLast) {
        const Pair& p = latest.read();
        if (p.b != -p.a) ++torn;
        if (p.a < seen) ++backwards;
        seen = std::max(seen, p.a);
    }
    writer.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(backwards, 0);
    EXPECT_EQ(latest.read().a, kLast);
}

} // namespace
