// Cars come at race detail and the showrooms dress the car on show in full: the garage
// and the dealer's browser show full bodies and wheels, the map's waiting car and the
// race's cars stay lean, and a race's car far down the strip leaner still.
#include <gtest/gtest.h>

#include <string>

#include "content/CarDetail.h"
#include "content/CarLooks.h"
#include "content/Game.h"
#include "host/Host.h"
#include "race/RaceScreenFixture.h"

namespace {

struct Case {
    const char* screen;
    content::LookDetail detail;
};

const host::Mesh* partOf(host::GameObject& car, const char* child) {
    host::GameObject* o = car.child(child);
    auto* holder = o ? o->getComponent<host::MeshHolder>() : nullptr;
    return holder ? holder->mesh.get() : nullptr;
}

TEST(CarDetail, ShowroomsShowTheCarInFullAndEverythingElseIsLean) {
    const Case cases[] = {
        {"Garage", content::LookDetail::Full},        {"Upgrades", content::LookDetail::Full},
        {"Customization", content::LookDetail::Full}, {"Tuning", content::LookDetail::Full},
        {"CarDealer", content::LookDetail::Full},     {"Map", content::LookDetail::Race},
        {"CasualRace", content::LookDetail::Race}};
    for (const Case& c : cases) {
        host::Host h;
        registerGame(h);
        h.profile().writeInt("carNumber", 3); // the E30, also the dealer's first model
        h.profile().writeInt("firstStart", 1);
        h.loadScreen(c.screen);
        for (int k = 0; k < 3; ++k) h.stepOnce();
        host::GameObject* car = h.findWithTag("Player");
        ASSERT_NE(car, nullptr) << c.screen;
        const content::CarLook& look = content::carLook("BMW_E30", c.detail);
        EXPECT_EQ(partOf(*car, "Body"), look.body.get()) << c.screen;
        EXPECT_EQ(partOf(*car, "Trim"), look.trim.get()) << c.screen;
        EXPECT_EQ(partOf(*car, "WheelRR"),
                  content::wheelMesh(content::carShape("BMW_E30").ownRim, c.detail).get())
            << c.screen;
    }
}

// A whole race in which the player never shifts, so that the rival pulls far ahead: each
// car wears the far detail while it spans few pixels on the screen and the race detail
// while it is large, every one of its parts at the detail chosen; the player's car,
// close in front of the camera, never goes far.
class CarDetailInARace : public ::testing::Test, public RaceScreenFixture {};

TEST_F(CarDetailInARace, ACarSmallOnTheScreenWearsTheFarDetail) {
    using content::LookDetail;
    for (auto [w, hgt] : {std::pair{1280, 720}, std::pair{2340, 1080}}) {
        SCOPED_TRACE(w);
        h.setScreenSize(w, hgt);
        h.loadScreen("CasualRace");
        frame();
        const auto* detail = component<content::CarDetail>("CarDetail");
        ASSERT_NE(detail, nullptr);
        ASSERT_GT(detail->farBelowPixels, 0.0f);
        int far[2] = {0, 0}, race[2] = {0, 0};
        for (int f = 0; f < 60 * 30 && h.activeScreen() == "CasualRace"; ++f) {
            frame();
            const host::Camera* cam = h.renderCamera();
            ASSERT_NE(cam, nullptr);
            for (int i = 0; i < 2; ++i) {
                host::GameObject* car = h.findWithTag(i == 0 ? "Player" : "Enemy");
                ASSERT_NE(car, nullptr);
                const LookDetail worn = detail->worn(i);
                ++(worn == LookDetail::Far ? far : race)[i];
                // The choice was made before the camera's move this frame: a margin.
                const float span = content::CarDetail::ScreenSpan(*car, *cam);
                if (span < detail->farBelowPixels * 0.9f) {
                    EXPECT_EQ(worn, LookDetail::Far) << span;
                }
                if (span > detail->farBelowPixels * 1.3f) {
                    EXPECT_EQ(worn, LookDetail::Race) << span;
                }
                const LookDetail other = worn == LookDetail::Far ? LookDetail::Race : LookDetail::Far;
                for (const char* part : {"Body", "Trim", "Glass", "Lights", "WheelLF", "WheelRR"}) {
                    const host::Mesh* m = partOf(*car, part);
                    ASSERT_NE(m, nullptr) << part;
                    EXPECT_EQ(content::detailTwin(m, worn), nullptr) << part << " at " << int(worn);
                    EXPECT_NE(content::detailTwin(m, other), nullptr) << part;
                }
            }
        }
        EXPECT_EQ(far[0], 0);
        EXPECT_GT(race[0], 600);
        EXPECT_GT(far[1], 120); // the rival well ahead
        EXPECT_GT(race[1], 60); // beside the player at the start
    }
}

} // namespace
