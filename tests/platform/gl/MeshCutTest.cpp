// A mesh with cuts for one side (a wheel without its far rim face) is drawn as the cut
// for the side of its own x = 0 plane the camera stands on, however it is placed,
// turned, scaled or spun; from on the plane, or without cuts, it is drawn whole.
#include <gtest/gtest.h>

#include "content/CarLooks.h"
#include "gl/MeshCut.h"

namespace {

TEST(MeshCut, TheCutIsTheOneForTheCamerasSideOfTheMesh) {
    const auto wheel = content::wheelMesh(4);
    ASSERT_TRUE(wheel->seenFromPlusX && wheel->seenFromMinusX);
    enum Want { Whole, PlusX, MinusX };
    struct Case {
        const char* what;
        host::Mat4 world;
        host::Vec3 camera;
        Want want;
    };
    const host::Vec3 unit{1, 1, 1};
    // The showroom: the car on its spot turned 35 degrees, its front-left wheel turned
    // to 190 degrees in the world; the showroom's camera stands on the car's right.
    const host::Vec3 spot{-5.31f, 0.0f, -1.37f};
    const host::Mat4 car = host::Mat4::trs(spot, host::Quat::euler(0, 35, 0), unit);
    const host::Mat4 frontLeft =
        car *
        host::Mat4::trs({-0.75f, 0.33f, -1.3f}, host::Quat::euler(0, 190 - 35, 0), {0.29f, 0.33f, 0.33f});
    const host::Mat4 frontRight =
        car * host::Mat4::trs({0.75f, 0.33f, -1.3f}, host::Quat::euler(0, 10 - 35, 0), {0.29f, 0.33f, 0.33f});
    const host::Vec3 showroomCamera = spot + host::Vec3{4.6f, 1.9f, -6.2f};
    const Case cases[] = {
        {"unturned, camera on +x", host::Mat4{}, {5, 1, 0}, PlusX},
        {"unturned, camera on -x", host::Mat4{}, {-5, 1, 0}, MinusX},
        {"camera on the plane", host::Mat4{}, {0.001f, 3, 2}, Whole},
        {"turned round", host::Mat4::trs({}, host::Quat::euler(0, 180, 0), unit), {5, 1, 0}, MinusX},
        {"spinning", host::Mat4::trs({}, host::Quat::euler(73, 0, 0), unit), {5, 1, 0}, PlusX},
        // Narrowed across x: 0.004 m off the plane is 0.008 of the mesh's own units.
        {"narrow, just off the plane",
         host::Mat4::trs({2, 0.3f, 0}, {}, {0.5f, 1, 1}),
         {2.004f, 0, 5},
         Whole},
        {"narrow, off the plane", host::Mat4::trs({2, 0.3f, 0}, {}, {0.5f, 1, 1}), {2.02f, 0, 5}, PlusX},
        {"showroom front left", frontLeft, showroomCamera, MinusX},
        {"showroom front right", frontRight, showroomCamera, PlusX},
    };
    for (const Case& c : cases) {
        const host::Mesh* want = c.want == PlusX    ? wheel->seenFromPlusX
                                 : c.want == MinusX ? wheel->seenFromMinusX
                                                    : wheel.get();
        EXPECT_EQ(gl::meshCut(wheel, c.world, c.camera).get(), want) << c.what;
    }
    // A cut shares the wheel's ownership; meshes without cuts, and none, are drawn as they are.
    const long owners = wheel.use_count();
    const auto cut = gl::meshCut(wheel, host::Mat4{}, {5, 1, 0});
    EXPECT_EQ(wheel.use_count(), owners + 1);
    const auto plain = std::make_shared<const host::Mesh>();
    EXPECT_EQ(gl::meshCut(plain, host::Mat4{}, {5, 0, 0}), plain);
    EXPECT_EQ(gl::meshCut(nullptr, host::Mat4{}, {5, 0, 0}), nullptr);
}

} // namespace
