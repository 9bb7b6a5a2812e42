// The showroom frames the car on show whole and clear of the stats panel, on every
// showroom screen and the dealer, for phones from 16:9 to 21:9, however long the car.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/CarTemplates.h"
#include "content/MenuScreens.h"
#include "content/ShowroomFraming.h"
#include "host/Host.h"
#include "profile/ProfileKeys.h"

namespace {

struct Aspect {
    const char* name;
    int width, height;
};
constexpr Aspect kAspects[] = {
    {"16:9", 1280, 720}, {"18:9", 1440, 720}, {"19.5:9", 1560, 720}, {"21:9", 1680, 720}};
constexpr const char* kScreens[] = {"Garage", "Upgrades", "Customization", "Tuning", "CarDealer"};
// The longest, the widest and the shortest bodies.
constexpr int kCars[] = {16, 8, 3};

TEST(ShowroomFraming, TheCarIsWholeAndClearOfTheStatsPanel) {
    for (int carNumber : kCars)
        for (const Aspect& a : kAspects)
            for (const char* screen : kScreens) {
                host::Host h;
                content::registerCarTemplates(h);
                content::registerMenuScreens(h);
                h.setScreenSize(a.width, a.height);
                h.profile().writeInt(ProfileKeys::carNumber, carNumber);
                h.profile().writeInt(ProfileKeys::firstStart, 1);
                h.loadScreen(screen);
                for (int k = 0; k < 3; ++k) h.stepOnce();
                const std::string where =
                    std::string(screen) + " at " + a.name + ", car " + std::to_string(carNumber);
                host::Camera* cam = h.renderCamera();
                host::GameObject* car = h.findWithTag("Player");
                host::GameObject* stats = nullptr;
                for (host::UiRect* r : h.componentsOf<host::UiRect>())
                    if (r->gameObject().name == "StatsPanel") stats = &r->gameObject();
                ASSERT_TRUE(cam && car && stats) << where;
                const host::UiRect& panel = *stats->getComponent<host::UiRect>();
                const float scale = h.screen().uiScale(), W = h.screen().uiWidth(), H = h.screen().uiHeight();
                host::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
                for (host::Vec3 p : content::ShowroomFraming::Corners(*car)) {
                    host::Vec3 s = cam->worldToScreenPoint(p);
                    ASSERT_GT(s.z, 0.0f) << where;
                    lo = {std::min(lo.x, s.x / scale), std::min(lo.y, s.y / scale)};
                    hi = {std::max(hi.x, s.x / scale), std::max(hi.y, s.y / scale)};
                }
                EXPECT_GE(lo.x, 0.0f) << where;
                EXPECT_GE(lo.y, 0.0f) << where;
                EXPECT_LE(hi.x, W) << where;
                EXPECT_LE(hi.y, H) << where;
                bool overlaps = lo.x < panel.worldMax().x && hi.x > panel.worldMin().x &&
                                lo.y < panel.worldMax().y && hi.y > panel.worldMin().y;
                EXPECT_FALSE(overlaps) << where << ": the car runs under the stats panel";
                // Not a speck either: the car spans a good part of the room it is given.
                auto* framing = cam->gameObject().getComponent<content::ShowroomFraming>();
                ASSERT_NE(framing, nullptr) << where;
                float room = std::min(framing->freeMax.x - framing->freeMin.x,
                                      framing->freeMax.y - framing->freeMin.y);
                EXPECT_GT(std::max(hi.x - lo.x, hi.y - lo.y), 0.6f * room) << where;
            }
}

TEST(ShowroomFraming, TheFreeRectangleAvoidsEveryPanel) {
    using V = host::Vec2;
    // A 1280 x 720 canvas with a panel top left, one down the right and a bar at the bottom.
    std::vector<std::pair<V, V>> blocked{
        {{10, 554}, {420, 710}}, {{800, 100}, {1260, 600}}, {{0, 0}, {1280, 84}}};
    V lo, hi;
    content::ShowroomFraming::FreeRect(1280, 720, blocked, 2.0f, lo, hi);
    for (auto& [a, b] : blocked) EXPECT_FALSE(lo.x < b.x && hi.x > a.x && lo.y < b.y && hi.y > a.y);
    EXPECT_FLOAT_EQ(lo.x, 0.0f);
    EXPECT_FLOAT_EQ(hi.x, 800.0f);
    EXPECT_FLOAT_EQ(lo.y, 84.0f);
    EXPECT_FLOAT_EQ(hi.y, 554.0f);
    // No room at all: the whole canvas.
    content::ShowroomFraming::FreeRect(100, 100, {{{-1, -1}, {101, 101}}}, 2.0f, lo, hi);
    EXPECT_FLOAT_EQ(hi.x - lo.x, 100.0f);
}

} // namespace
