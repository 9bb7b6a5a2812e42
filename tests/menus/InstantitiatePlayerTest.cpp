/*
 * Checks which car is placed, and where, when a screen opens, by running one placement component
 * inside a test host. A test that needs a certain car writes its number to the profile first, then
 * opens a screen and steps one frame. The object tagged Player is then compared with the
 * component's statics and with the default level written back to the profile. The statics outlive
 * a screen, so a car chosen on one open carries over to the next, and they must be cleared before
 * each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "career/ScreenFixture.h"
#include "content/CarTemplates.h"
#include "menus/InstantitiatePlayer.h"
#include "profile/ProfileKeys.h"
#include "vehicle/Car.h"

namespace {

class Placement : public ::testing::Test, public ScreenFixture {
protected:
    InstantitiatePlayer* placement = nullptr;

    // The statics also outlive the fixture: without this reset, a car held from one test could
    // still be placed in the next, and NothingToPlace needs a start with no car.
    void SetUp() override {
        InstantitiatePlayer::car = nullptr;
        InstantitiatePlayer::carNumber = -1;
        InstantitiatePlayer::carBrand.clear();
        content::registerCarTemplates(h);
    }
    // The same component is registered under whatever name is passed, so a difference in placement
    // can come only from the screen's name. Each load runs the builder again and points placement
    // at the new component.
    void open(const std::string& screen) {
        h.registerScreen(screen, [this](host::Host& hh) {
            placement = &hh.createObject("Placement").addComponent<InstantitiatePlayer>();
        });
        h.loadScreen(screen);
        frame();
    }
    // Null covers both cases: no object carries the tag, or the tagged object has no Car.
    Car* placed() {
        host::GameObject* o = h.findWithTag("Player");
        return o ? o->getComponent<Car>() : nullptr;
    }
};

void expectNear(host::Vec3 a, host::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

float yaw(const host::Transform& t) {
    return t.eulerAngles().y;
}

} // namespace

TEST_F(Placement, FreshProfileShowsThePlaceholderInTheGarage) {
    open("Garage");
    Car* car = placed();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(InstantitiatePlayer::carNumber, -1);
    EXPECT_EQ(InstantitiatePlayer::carBrand, "none");
    EXPECT_EQ(car->gameObject().name, " ");
    EXPECT_TRUE(h.memoryProfile().has(ProfileKeys::carDefaultLevel));
    // The fallback of -1 differs from the expected 0, so this passes only if a zero was really
    // stored.
    EXPECT_EQ(profile().readFloat(ProfileKeys::carDefaultLevel, -1.0f), 0.0f);
    EXPECT_EQ(placement->InstantiatedCar.get(), car);
    expectNear(car->gameObject().transform().position(), InstantitiatePlayer::kShowroomSpot);
}

TEST_F(Placement, ABoughtCarOnTheShowroomSpot) {
    profile().writeInt(ProfileKeys::carNumber, 17);
    open("Upgrades");
    Car* car = placed();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->gameObject().name, "Dodge Challenger");
    EXPECT_EQ(InstantitiatePlayer::car->gameObject().name, "Dodge Challenger");
    EXPECT_TRUE(InstantitiatePlayer::car->gameObject().isTemplate());
    EXPECT_EQ(InstantitiatePlayer::carBrand, "Dodge");
    EXPECT_EQ(profile().readFloat(ProfileKeys::carDefaultLevel), 3.0f);
    expectNear(car->gameObject().transform().position(), {-5.31f, 0.0f, -1.37f});
    EXPECT_NEAR(yaw(car->gameObject().transform()), 35.0f, 1e-3f);
    ASSERT_TRUE(car->wheelMeshLF && car->wheelMeshRF);
    EXPECT_NEAR(yaw(car->wheelMeshLF->gameObject().transform()), 190.0f, 1e-3f);
    EXPECT_NEAR(yaw(car->wheelMeshRF->gameObject().transform()), 10.0f, 1e-3f);
    ASSERT_TRUE(car->vehicleCamera);
    EXPECT_FALSE(car->vehicleCamera->enabled);
    // The template's camera is switched off every frame in a showroom.
    InstantitiatePlayer::car->EnableCamera();
    frame();
    EXPECT_FALSE(InstantitiatePlayer::car->vehicleCamera->enabled);
}

TEST_F(Placement, RaceScreensPlaceAtTheStartLine) {
    for (const char* screen : {"CasualRace", "StoryRace", "garage" /* case differs: not a showroom */}) {
        SCOPED_TRACE(screen);
        profile().writeInt(ProfileKeys::carNumber, 3);
        open(screen);
        Car* car = placed();
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->gameObject().tag, "Player");
        EXPECT_FALSE(car->gameObject().isTemplate());
        expectNear(car->gameObject().transform().position(), {-12.0f, 0.0f, 0.0f});
        host::Quat q = car->gameObject().transform().rotation();
        // A quaternion and its negative describe the same rotation, so no turn means w is 1 or -1;
        // hence the absolute value.
        EXPECT_NEAR(std::fabs(q.w), 1.0f, 1e-6f);
        EXPECT_FALSE(placement->InstantiatedCar);
        const bool race = std::string(screen) != "garage";
        // Switched off first, so a race screen has to turn it on again within the frame, while
        // under "garage" it has to stay off.
        InstantitiatePlayer::car->DisableCamera();
        frame();
        EXPECT_EQ(InstantitiatePlayer::car->vehicleCamera->enabled, race);
    }
}

TEST_F(Placement, NumberWithoutEntryKeepsTheEarlierCar) {
    profile().writeInt(ProfileKeys::carNumber, 12);
    open("Garage");
    // The 9 is a marker: the second open finds no entry for number 4, so it must leave this value
    // alone while still placing the car held from number 12.
    profile().writeFloat(ProfileKeys::carDefaultLevel, 9.0f);
    profile().writeInt(ProfileKeys::carNumber, 4);
    open("Garage");
    Car* car = placed();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->gameObject().name, "Ferrari 458 Italia");
    EXPECT_EQ(InstantitiatePlayer::carNumber, 4);
    EXPECT_EQ(InstantitiatePlayer::carBrand, "Ferrari");
    EXPECT_EQ(profile().readFloat(ProfileKeys::carDefaultLevel), 9.0f); // not written
}

TEST_F(Placement, NothingToPlace) {
    // A number without entry and no earlier car in this run.
    profile().writeInt(ProfileKeys::carNumber, std::numeric_limits<std::int32_t>::min());
    open("Garage");
    EXPECT_EQ(placed(), nullptr);
    EXPECT_FALSE(InstantitiatePlayer::car);
    // A template that cannot be loaded.
    host::Host bare;
    // No templates are registered on this host, so number 3, which places a car in the race test,
    // has nothing to load here.
    bare.profile().writeInt(ProfileKeys::carNumber, 3);
    InstantitiatePlayer* p = nullptr;
    bare.registerScreen(
        "Garage", [&p](host::Host& hh) { p = &hh.createObject("P").addComponent<InstantitiatePlayer>(); });
    bare.loadScreen("Garage");
    bare.tick(1.0 / 60.0);
    EXPECT_EQ(bare.findWithTag("Player"), nullptr);
    EXPECT_FALSE(InstantitiatePlayer::car);
    EXPECT_FALSE(bare.memoryProfile().has(ProfileKeys::carDefaultLevel));
}
