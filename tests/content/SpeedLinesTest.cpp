// The streaks of speed over the race view: none while the car is slower than
// SpeedLines::kFrom, growing to full strength at kFull; during a race they show at
// speed, run out from the vanishing point and stay off the road ahead and the cluster.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "content/SpeedLines.h"
#include "race/RaceScreenFixture.h"

namespace {

using content::SpeedLines;

TEST(SpeedLines, StrengthGrowsWithTheSpeed) {
    struct Case {
        float speed; ///< m/s
        float strength;
    };
    const Case cases[] = {{0.0f, 0.0f},
                          {SpeedLines::kFrom, 0.0f},
                          {(SpeedLines::kFrom + SpeedLines::kFull) * 0.5f, 0.5f},
                          {SpeedLines::kFull, 1.0f},
                          {120.0f, 1.0f},
                          {NAN, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(SpeedLines::strengthAt(c.speed), c.strength, 1e-5f) << c.speed;
}

class SpeedLinesInARace : public ::testing::Test, public RaceScreenFixture {
protected:
    /// A whole casual race shifting on the light, the streaks looked at every 5th frame.
    void raceAt(int width, int height);
};

TEST_F(SpeedLinesInARace, ShowAtSpeedClearOfTheRoadAndTheCluster) {
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{2340, 1080}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        raceAt(width, height);
    }
}

void SpeedLinesInARace::raceAt(int width, int height) {
    h.setScreenSize(width, height);
    h.loadScreen("CasualRace");
    frame();
    auto* lines = component<host::Polyline>("SpeedLines");
    auto* rect = component<host::UiRect>("SpeedLines");
    auto* cluster = component<host::UiRect>(content::raceNames::clusterPanel);
    ASSERT_TRUE(lines && rect && cluster);
    const SpeedLines* streaks = lines->gameObject().getComponent<SpeedLines>();
    int slow = 0, fast = 0;
    bool held = false;
    for (int f = 0; f < 60 * 30 && h.activeScreen() == "CasualRace"; ++f) {
        const bool hold = Cluster::shiftGreen;
        if (hold && !held) press("PlayerPressShiftUp");
        if (!hold && held) release("PlayerPressShiftUp");
        held = hold;
        frame();
        const Car* car = RaceLevel::playerCar.get();
        if (!car || f % 5 != 0) continue;
        if (car->GetVelocity() < SpeedLines::kFrom) {
            ++slow;
            EXPECT_TRUE(lines->strokes.empty()) << car->GetVelocity();
            continue;
        }
        ++fast;
        ASSERT_FALSE(lines->strokes.empty());
        const host::Vec2 lo = rect->worldMin(), hi = rect->worldMax();
        const float ratio = (hi.x - lo.x) / (hi.y - lo.y);
        const host::Vec2 c0 = cluster->worldMin(), c1 = cluster->worldMax();
        for (const host::Polyline::Stroke& s : lines->strokes)
            for (host::Vec2 p : s.points) {
                const host::Vec2 at{lo.x + p.x * (hi.x - lo.x), lo.y + p.y * (hi.y - lo.y)};
                // Off the road ahead and the opponent on it: a third of the view's height
                // round the vanishing point stays clear.
                const float dx = (p.x - streaks->centre.x) * ratio, dy = p.y - streaks->centre.y;
                EXPECT_GT(std::sqrt(dx * dx + dy * dy), 0.34f) << p.x << ", " << p.y;
                EXPECT_FALSE(at.x > c0.x && at.x < c1.x && at.y > c0.y && at.y < c1.y)
                    << at.x << ", " << at.y;
            }
    }
    EXPECT_GT(slow, 10);
    EXPECT_GT(fast, 10); // a quarter mile in the E30 passes 120 km/h
}

// The streaks are laid out once and kept while they last: a view that changes shape
// (wide to narrow and back) has the kept ones laid out again for the new one.
// Each stroke runs out from the vanishing point within the side sectors, at its
// streak's distance, and a streak's pieces meet end to end.
TEST_F(SpeedLinesInARace, KeptStreaksFollowTheViewsShape) {
    const std::pair<int, int> sizes[] = {{2340, 1080}, {1280, 720}, {1080, 1080}};
    h.setScreenSize(sizes[0].first, sizes[0].second);
    h.loadScreen("CasualRace");
    frame();
    auto* lines = component<host::Polyline>("SpeedLines");
    auto* rect = component<host::UiRect>("SpeedLines");
    ASSERT_TRUE(lines && rect);
    const SpeedLines* streaks = lines->gameObject().getComponent<SpeedLines>();
    constexpr float kPi = 3.14159265f;
    int looked = 0;
    bool held = false;
    for (int f = 0; f < 60 * 30 && h.activeScreen() == "CasualRace"; ++f) {
        const bool hold = Cluster::shiftGreen;
        if (hold && !held) press("PlayerPressShiftUp");
        if (!hold && held) release("PlayerPressShiftUp");
        held = hold;
        if (f % 3 == 0) {
            const auto [w, ht] = sizes[size_t(f / 3) % 3];
            rect->setSize({float(w), float(ht)});
        }
        frame();
        if (h.activeScreen() != "CasualRace") break;
        if (lines->strokes.empty()) continue;
        ++looked;
        const float ratio = rect->size().x / rect->size().y;
        for (size_t i = 0; i < lines->strokes.size(); ++i) {
            const host::Polyline::Stroke& s = lines->strokes[i];
            ASSERT_EQ(s.points.size(), 2u);
            for (host::Vec2 p : s.points) {
                // Back to half view heights, both axes alike.
                const float x = (p.x - streaks->centre.x) * ratio * 2.0f,
                            y = (p.y - streaks->centre.y) * 2.0f;
                const float r = std::sqrt(x * x + y * y), angle = std::atan2(y, x);
                EXPECT_TRUE(r > 0.749f && r < 2.201f) << r << " at " << ratio;
                const bool right = angle > -0.201f && angle < 0.751f;
                const bool left = angle > kPi - 0.751f || angle < -kPi + 0.201f;
                EXPECT_TRUE(right || left) << angle << " at " << ratio;
            }
            if (i % 3 != 2) {
                EXPECT_EQ(s.points[1].x, lines->strokes[i + 1].points[0].x);
                EXPECT_EQ(s.points[1].y, lines->strokes[i + 1].points[0].y);
            }
        }
        if (HasFailure()) return;
    }
    EXPECT_GT(looked, 30);
}

} // namespace
