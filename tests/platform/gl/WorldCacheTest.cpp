// The frame's world matrices: interpolating objects (cars) are drawn between their
// last two fixed-step placements, and their children move with them.
#include <gtest/gtest.h>

#include "gl/WorldCache.h"
#include "host/Host.h"

namespace {

TEST(WorldCache, InterpolatesMovingObjectsAndCarriesTheirChildren) {
    host::Host h;
    host::GameObject& car = h.createObject("car");
    host::GameObject& wheel = h.createObject("wheel", &car);
    host::GameObject& sign = h.createObject("sign");
    car.interpolate = true;
    car.transform().setLocalPosition({0, 0, 0});
    car.transform().snapshot(); // the placement before the step
    car.transform().setLocalPosition({0, 0, -2});
    wheel.transform().setLocalPosition({1, 0, 0});
    sign.transform().setLocalPosition({5, 2, 0});

    struct Case {
        float alpha;
        float carZ;
    } cases[] = {{0.0f, 0.0f}, {0.25f, -0.5f}, {1.0f, -2.0f}};
    gl::WorldCache cache;
    for (const Case& c : cases) {
        cache.beginFrame(c.alpha);
        const auto& w = cache.of(wheel.transform());
        EXPECT_NEAR(w.matrix.column(3).z, c.carZ, 1e-5f) << c.alpha;
        EXPECT_NEAR(w.matrix.column(3).x, 1.0f, 1e-5f);
        EXPECT_TRUE(w.moving); // moves with its parent though it does not interpolate itself
        EXPECT_NEAR(cache.of(car.transform()).matrix.column(3).z, c.carZ, 1e-5f);
        const auto& s = cache.of(sign.transform());
        EXPECT_FALSE(s.moving);
        EXPECT_EQ(s.matrix.column(3), (host::Vec3{5, 2, 0}));
    }
    // Within a frame a matrix is worked out once: a later move shows next frame.
    car.transform().setLocalPosition({0, 0, -4});
    EXPECT_NEAR(cache.of(car.transform()).matrix.column(3).z, -2.0f, 1e-5f);
    cache.beginFrame(1.0f);
    EXPECT_NEAR(cache.of(car.transform()).matrix.column(3).z, -4.0f, 1e-5f);
}

} // namespace
