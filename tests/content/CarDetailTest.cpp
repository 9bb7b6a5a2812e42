// Cars come at race detail and the showrooms dress the car on show in full: the garage
// and the dealer's browser show full bodies and wheels, the map's waiting car and the
// race's cars stay lean.
#include <gtest/gtest.h>

#include <string>

#include "content/CarLooks.h"
#include "content/Game.h"
#include "host/Host.h"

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

} // namespace
