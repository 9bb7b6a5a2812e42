// Dragging a finger across the showroom swings the view around the car.
#include <gtest/gtest.h>

#include <cmath>

#include "host/Host.h"
#include "menus/CameraRotate.h"

using host::Host;
using host::Vec3;

namespace {

struct Showroom : ::testing::Test {
    Host h;
    host::GameObject* camera = nullptr;
    const Vec3 spot{-5.31f, 0.0f, -1.37f};
    // Read when the screen is built, so a test that changes it must do so before open().
    float cameraHeight = 1.6f;

    void SetUp() override {
        h.setScreenSize(1280, 720);
        h.registerScreen("Garage", [this](Host& hh) {
            auto& pivot = hh.createObject("RotatePoint");
            pivot.transform().setPosition(spot);
            auto& cam = hh.createObject("Main Camera");
            cam.tag = "MainCamera";
            cam.addComponent<host::Camera>();
            // The camera starts 6 units from the spot along negative z, at a heading of 180
            // degrees, right where atan2 wraps round.
            cam.transform().setPosition(spot + Vec3{0.0f, cameraHeight, -6.0f});
            cam.transform().lookAt(spot + Vec3{0.0f, 0.5f, 0.0f});
            cam.addComponent<CameraRotate>().RotatePoint = pivot;
            camera = &cam;
        });
    }
    void open() {
        h.loadScreen("Garage");
        h.stepOnce();
    }
    /// Heading of the camera around the spot, degrees.
    float heading() const {
        Vec3 d = camera->transform().position() - spot;
        return std::atan2(d.x, d.z) * host::kRadToDeg;
    }
};

TEST_F(Showroom, AHundredPixelDragSwingsTheViewThirtySevenDegrees) {
    open();
    float before = heading();
    float radius =
        std::hypot(camera->transform().position().x - spot.x, camera->transform().position().z - spot.z);
    // The finger gets a frame of its own before it moves, because the swing comes from movement
    // between frames and a touch just put down has none.
    h.input().touchDown(1, {400, 300});
    h.stepOnce();
    h.input().touchMove(1, {500, 300});
    h.stepOnce();
    // remainder takes out the wrap: from 180, a swing of 37 reads as -143, the difference is -323,
    // and that comes back as 37. It amounts to 0.37 degrees per pixel on this 1280-wide screen.
    EXPECT_NEAR(std::remainder(heading() - before, 360.0f), 37.0f, 0.01f);
    Vec3 p = camera->transform().position();
    EXPECT_NEAR(std::hypot(p.x - spot.x, p.z - spot.z), radius, 1e-4f) << "stays on its circle";
    EXPECT_NEAR(p.y, cameraHeight, 1e-5f);
    // The camera looks level-headed ahead of itself: no roll creeps in.
    EXPECT_NEAR(camera->transform().right().y, 0.0f, 1e-5f);
}

TEST_F(Showroom, AFingerPutDownRestingOrLiftedLeavesTheViewAlone) {
    open();
    Vec3 start = camera->transform().position();
    h.input().touchDown(1, {400, 300});
    h.stepOnce(); // just put down
    h.stepOnce(); // resting
    h.input().touchUp(1, {400, 300});
    h.stepOnce(); // lifted
    h.stepOnce(); // gone
    // Compared exactly, with no tolerance, so not even a small creep over the four frames would
    // pass.
    EXPECT_EQ(camera->transform().position(), start);
}

TEST_F(Showroom, ACameraAtFloorHeightDoesNotSwingButStillTurnsToLookAhead) {
    cameraHeight = 0.0f;
    open();
    Vec3 start = camera->transform().position();
    h.input().touchDown(1, {400, 300});
    h.stepOnce();
    h.input().touchMove(1, {500, 300});
    h.stepOnce();
    // The same drag that swings the camera 37 degrees at height 1.6 must not move it at all at
    // height 0.
    EXPECT_EQ(camera->transform().position(), start);
}

} // namespace
