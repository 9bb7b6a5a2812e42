// The one stall policy of both platforms: real frame lengths pass through, a stall is
// cut short, and the first frame after a start or a pause is one nominal frame.
#include <gtest/gtest.h>

#include <cmath>

#include "host/FrameClock.h"

namespace {

using host::FrameClock;

TEST(FrameClock, PassesFramesThroughAndCutsStalls) {
    struct Case {
        double now; ///< s, the platform's clock
        double dt;  ///< s, the frame the game is told about
    } cases[] = {
        {100.0, FrameClock::kNominalFrameSeconds}, // the first frame, however late the clock
        {100.016, 0.016},
        {100.049, 0.033},
        {103.0, FrameClock::kMaxFrameSeconds}, // a three-second stall
        {103.01, 0.01},
        {102.0, 0.0}, // a clock that went back gives no time, and counts from there
        {102.02, 0.02},
        {NAN, 0.0}, // a broken reading moves nothing
        {102.04, 0.02},
    };
    FrameClock clock;
    for (const Case& c : cases) EXPECT_NEAR(clock.next(c.now), c.dt, 1e-9) << c.now;
}

TEST(FrameClock, TheTimeAwayAfterAPauseIsNoGameTime) {
    FrameClock clock;
    clock.next(5.0);
    clock.next(5.016);
    clock.restart();
    EXPECT_DOUBLE_EQ(clock.next(65.0), FrameClock::kNominalFrameSeconds);
    EXPECT_NEAR(clock.next(65.02), 0.02, 1e-9);
}

} // namespace
