// Holding the pointer on the showroom car and dragging turns it on its spot.
#include <gtest/gtest.h>

#include <cmath>

#include "host/Host.h"
#include "menus/RotateCar.h"
#include "vehicle/Car.h"

using host::Host;

namespace {

// A camera at the origin looking along +z at a pick box 6 m ahead; the car (tagged
// "Player") stands elsewhere, as in the showroom.
struct Turntable : ::testing::Test {
    Host h;
    host::GameObject* car = nullptr;
    const host::Vec2 centre{640, 360};

    void SetUp() override {
        h.setScreenSize(1280, 720);
        h.registerScreen("Customization", [this](Host& hh) {
            auto& cam = hh.createObject("Main Camera");
            cam.tag = "MainCamera";
            cam.addComponent<host::Camera>();
            auto& pick = hh.createObject("CarTurner");
            pick.transform().setPosition({0, 0, 6});
            pick.addComponent<host::Collider>();
            pick.addComponent<RotateCar>();
            car = &hh.createObject("Car");
            car->tag = "Player";
            car->addComponent<Car>();
            car->transform().setPosition({-5.31f, 0, -1.37f});
            car->transform().setEulerAngles({0, 35, 0});
        });
        h.loadScreen("Customization");
        h.stepOnce();
    }
    float yaw() const { return car->transform().eulerAngles().y; }
    void move(host::Vec2 to) {
        h.input().pointerMove(to);
        h.stepOnce();
    }
};

TEST_F(Turntable, ADragToTheRightTurnsTheCarByMinusOneDegreePerPixel) {
    h.input().pointerDown(centre);
    h.stepOnce();
    EXPECT_NEAR(yaw(), 35.0f, 1e-3f) << "pressing alone turns nothing";
    move({centre.x + 30, centre.y});
    EXPECT_NEAR(yaw(), 5.0f, 1e-3f);
    move({centre.x + 30, centre.y - 30}); // straight down: +30
    EXPECT_NEAR(yaw(), 35.0f, 1e-3f);
    move({centre.x + 60, centre.y - 60}); // as far right as down: no turn
    EXPECT_NEAR(yaw(), 35.0f, 1e-3f);
    host::Vec3 p = car->transform().position();
    EXPECT_NEAR(p.x, -5.31f, 1e-5f) << "the car turns on its spot";

    h.input().pointerUp({centre.x + 60, centre.y - 60});
    h.stepOnce();
    move({centre.x + 200, centre.y});
    EXPECT_NEAR(yaw(), 35.0f, 1e-3f) << "released: no more turning";
}

TEST_F(Turntable, APressOffThePickShapeStartsNoTurn) {
    h.input().pointerDown({20, 20});
    h.stepOnce();
    move({120, 20});
    EXPECT_NEAR(yaw(), 35.0f, 1e-3f);
}

TEST_F(Turntable, WithoutACarTheHookDoesNothing) {
    car->tag = "Untagged";
    h.input().pointerDown(centre);
    h.stepOnce();
    move({centre.x + 30, centre.y});
    EXPECT_NEAR(yaw(), 35.0f, 1e-3f);
}

} // namespace
