// The race camera frames the player's car by the box of its body: a body that is moved,
// turned or scaled on its car (or swapped for another mesh) during a race is framed
// by its new box from the next frame, as a box worked out afresh gives it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/RaceCamera.h"
#include "race/RaceScreenFixture.h"

namespace {

class RaceCameraInARace : public ::testing::Test, public RaceScreenFixture {};

TEST_F(RaceCameraInARace, FramesTheBodysBoxAsItStandsEachFrame) {
    struct Change {
        const char* what;
        std::function<void(host::MeshRenderer& body)> apply;
    };
    const Change changes[] = {
        {"raised",
         [](host::MeshRenderer& b) {
             host::Transform& t = b.gameObject().transform();
             t.setLocalPosition(t.localPosition() + host::Vec3{0.0f, 0.4f, 0.0f});
         }},
        {"scaled",
         [](host::MeshRenderer& b) {
             b.gameObject().transform().setLocalScale({1.2f, 1.5f, 1.3f});
         }},
        {"turned",
         [](host::MeshRenderer& b) {
             b.gameObject().transform().setLocalRotation(host::Quat::euler(0, 90, 0));
         }},
        {"another mesh",
         [](host::MeshRenderer& b) {
             auto* holder = b.gameObject().getComponent<host::MeshHolder>();
             auto bigger = std::make_shared<host::Mesh>(*holder->mesh);
             bigger->bounds.extents = bigger->bounds.extents * 1.5f;
             holder->mesh = bigger;
         }},
    };
    h.loadScreen("CasualRace");
    frame();
    auto* camera = component<content::RaceCamera>("RaceCamera");
    Car* car = RaceLevel::playerCar.get();
    ASSERT_TRUE(camera && car && !car->bodyMesh.empty() && car->bodyMesh.front());
    host::MeshRenderer& body = *car->bodyMesh.front();
    // Waiting on the line, the camera stands at the chase view of the body's box.
    const auto expected = [&] {
        return content::RaceCameraModes::chase(content::carFrameOf(*car), 0.0f).position;
    };
    host::Vec3 before = camera->carPose().position;
    EXPECT_EQ(before, expected());
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply(body);
        frame();
        ASSERT_LT(car->GetCurrentDistance(), 0.001); // still on the line
        EXPECT_EQ(camera->carPose().position, expected());
        EXPECT_NE(camera->carPose().position, before);
        before = camera->carPose().position;
    }
}

} // namespace
