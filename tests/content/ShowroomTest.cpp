// The showroom scenery: its camera is the main one and frames the car's spot.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Showroom.h"
#include "host/Host.h"
#include "menus/CameraRotate.h"

namespace {

TEST(Showroom, TheMainCameraLooksAtTheSpotAndSwingsAroundIt) {
    host::Host h;
    content::ShowroomScene scene;
    h.registerScreen("Garage", [&](host::Host& hh) { scene = content::buildShowroom(hh); });
    h.loadScreen("Garage");
    h.stepOnce();
    ASSERT_NE(h.mainCamera(), nullptr);
    EXPECT_EQ(&h.mainCamera()->gameObject(), scene.camera);
    EXPECT_EQ(h.renderCamera(), h.mainCamera());
    EXPECT_EQ(scene.pivot->transform().position(), content::kShowroomSpot);
    auto* swing = scene.camera->getComponent<CameraRotate>();
    ASSERT_NE(swing, nullptr);
    EXPECT_EQ(swing->RotatePoint.get(), scene.pivot);

    // The spot is well inside the view: within 20 degrees of the line of sight.
    const host::Transform& t = scene.camera->transform();
    host::Vec3 toSpot = (content::kShowroomSpot - t.position()).normalized();
    EXPECT_GT(host::dot(toSpot, t.forward()), std::cos(20.0f * host::kDegToRad));
    EXPECT_GT(t.position().y, 0.0f) << "above the floor, so a drag swings the view the right way round";
}

} // namespace
