// The matrix and rotation helpers the renderer draws with: checked by what they
// promise (an inverse undoes, a view puts the camera at the origin, normals stay
// perpendicular), not by their formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "host/Math.h"

using host::Mat3;
using host::Mat4;
using host::Quat;
using host::Vec3;

namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

/// Clip space to normalised device coordinates.
Vec3 project(const Mat4& m, Vec3 p) {
    float x = m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3);
    float y = m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3);
    float z = m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3);
    float w = m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3);
    return {x / w, y / w, z / w};
}

TEST(Math, InverseUndoesPlacementsAndProjectionsAndSingularGivesIdentity) {
    const Mat4 cases[] = {
        Mat4::trs({3, -2, 7}, Quat::euler(10, 35, -20), {1, 2, 0.5f}),
        Mat4::perspective(60, 16.0f / 9.0f, 0.1f, 3000),
        Mat4::perspective(40, 1.5f, 0.3f, 500) * Mat4::trs({0, 1, -4}, Quat::euler(5, 180, 0), {1, 1, 1}),
    };
    for (const Mat4& m : cases) {
        Mat4 id = m * m.inverse();
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(id.at(r, c), r == c ? 1.0f : 0.0f, 1e-3f);
    }
    Mat4 flat = Mat4::trs({1, 2, 3}, Quat::identity(), {1, 0, 1}); // squashed to a plane
    for (int i = 0; i < 16; ++i) EXPECT_EQ(flat.inverse().m[i], Mat4{}.m[i]);
}

TEST(Math, PerspectiveMapsNearAndFarToTheClipRangeAndClampsTheFieldOfView) {
    Mat4 p = Mat4::perspective(60, 2.0f, 0.5f, 100);
    expectNear(project(p, {0, 0, 0.5f}), {0, 0, -1});
    expectNear(project(p, {0, 0, 100}), {0, 0, 1});
    // The top edge of a 60 degree view at distance 10 is at y = 10 tan 30.
    expectNear(project(p, {0, 10 * std::tan(30 * host::kDegToRad), 10}), {0, 1, project(p, {0, 0, 10}).z});
    // Half as wide as tall per unit of aspect: x reaches 1 at twice the height.
    EXPECT_NEAR(project(p, {2 * 10 * std::tan(30 * host::kDegToRad), 0, 10}).x, 1.0f, 1e-4f);
    // A field of view of 0 or 180 degrees has no projection; they read as 1 and 179.
    Mat4 narrow = Mat4::perspective(0, 1, 1, 10), wide = Mat4::perspective(180, 1, 1, 10);
    EXPECT_EQ(narrow.at(1, 1), Mat4::perspective(1, 1, 1, 10).at(1, 1));
    EXPECT_EQ(wide.at(1, 1), Mat4::perspective(179, 1, 1, 10).at(1, 1));
    EXPECT_TRUE(std::isfinite(narrow.at(1, 1)));
}

TEST(Math, ViewOfAPlacementPutsTheCameraAtTheOriginLookingAlongZWhateverItsScale) {
    for (Vec3 scale : {Vec3{1, 1, 1}, Vec3{2, 0.5f, 3}}) {
        Mat4 world = Mat4::trs({4, 1.5f, -8}, Quat::euler(15, 120, 0), scale);
        Mat4 v = Mat4::viewOf(world);
        Mat4 unscaled = Mat4::trs({4, 1.5f, -8}, Quat::euler(15, 120, 0), Vec3::one());
        expectNear(v.transformPoint({4, 1.5f, -8}), {0, 0, 0});
        expectNear(v.transformPoint(unscaled.transformPoint({0, 0, 5})), {0, 0, 5});
        expectNear(v.transformPoint(unscaled.transformPoint({1, 2, 0})), {1, 2, 0});
    }
}

TEST(Math, NormalMatrixKeepsNormalsPerpendicularUnderUnevenScale) {
    Mat4 world = Mat4::trs({1, 2, 3}, Quat::euler(0, 30, 45), {4, 1, 0.25f});
    Mat3 nm = Mat3::normalMatrix(world);
    // A 45 degree slope: normal (1, 1, 0) against its tangents (1, -1, 0) and (0, 0, 1).
    Vec3 n = nm * Vec3{1, 1, 0};
    for (Vec3 t : {Vec3{1, -1, 0}, Vec3{0, 0, 1}})
        EXPECT_NEAR(host::dot(n, world.transformVector(t)), 0, 1e-4f);
    // Without scale it is the rotation itself.
    Mat4 turn = Mat4::trs({}, Quat::euler(20, 50, 0), Vec3::one());
    expectNear(Mat3::normalMatrix(turn) * Vec3{0, 0, 1}, turn.transformVector({0, 0, 1}));
}

TEST(Math, NlerpBlendsRotationsTheShortWayRound) {
    Quat a = Quat::euler(0, 0, 0), b = Quat::euler(0, 90, 0);
    expectNear(host::nlerp(a, b, 0) * Vec3::forward(), Vec3::forward());
    expectNear(host::nlerp(a, b, 1) * Vec3::forward(), Vec3::right());
    expectNear(host::nlerp(a, b, 0.5f) * Vec3::forward(), Quat::euler(0, 45, 0) * Vec3::forward());
    // -b is the same rotation as b: the blend must not swing the long way through 180.
    Quat minusB{-b.x, -b.y, -b.z, -b.w};
    expectNear(host::nlerp(a, minusB, 0.5f) * Vec3::forward(), Quat::euler(0, 45, 0) * Vec3::forward());
}

TEST(Math, FrustumKeepsWhatTheCameraCanSee) {
    Mat4 viewProj = Mat4::perspective(60, 1.0f, 0.1f, 100) *
                    Mat4::viewOf(Mat4::trs({0, 1, 0}, Quat::euler(0, 0, 0), Vec3::one()));
    host::Frustum f = host::Frustum::of(viewProj);
    struct Case {
        Vec3 center;
        float radius;
        bool seen;
    } cases[] = {
        {{0, 1, 10}, 0.5f, true},    // straight ahead
        {{0, 1, -10}, 0.5f, false},  // behind
        {{0, 1, 150}, 1.0f, false},  // past the far plane
        {{30, 1, 10}, 1.0f, false},  // far off to the right
        {{6.2f, 1, 10}, 1.0f, true}, // just over the right edge, its edge still in view
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.overlapsSphere(c.center, c.radius), c.seen) << c.center.x << " " << c.center.z;

    // Boxes: a long stretch of scenery behind the camera is out although its sphere is not.
    struct BoxCase {
        host::Bounds box;
        bool seen;
    } boxes[] = {
        {{{0, 1, 10}, {0.5f, 0.5f, 0.5f}}, true}, // straight ahead
        {{{-8, 1, -100}, {1, 1, 100}}, false},    // a wall behind, up to the camera's plane
        {{{-8, 1, 0}, {1, 1, 100}}, true},        // the same wall running on ahead
        {{{0, 1, 120}, {1, 1, 10}}, false},       // past the far plane
        {{{40, 1, 10}, {35, 1, 1}}, true},        // a wide box reaching into view from the right
    };
    for (const BoxCase& c : boxes)
        EXPECT_EQ(f.overlapsBox(c.box), c.seen) << c.box.center.x << " " << c.box.center.z;
}

TEST(Math, ColorLerpBlendsEveryChannel) {
    host::Color c = host::lerp(host::Color{0, 0.2f, 1, 1}, host::Color{1, 0.6f, 0, 0}, 0.25f);
    EXPECT_FLOAT_EQ(c.r, 0.25f);
    EXPECT_FLOAT_EQ(c.g, 0.3f);
    EXPECT_FLOAT_EQ(c.b, 0.75f);
    EXPECT_FLOAT_EQ(c.a, 0.75f);
}

// Euler angles are three turns about the frame's axes, z then x then y: the same
// rotation, bit for bit, as the product of the three angleAxis turns, for turns of
// zero (either sign), the usual angles, tiny and huge ones and the ones without a value
// (a NaN for a NaN).
TEST(Math, EulerIsTheProductOfItsThreeAxisTurnsBitForBit) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const float angles[] = {0.0f,   -0.0f,   1e-30f,     -1e-30f, 0.5f, 37.25f, -90.0f, 180.0f,
                            359.9f, -721.3f, 12345.678f, 1e20f,   nan,  inf,    -inf};
    for (float x : angles)
        for (float y : angles)
            for (float z : {0.0f, -0.0f, 33.0f, -1e-30f, nan}) {
                const Quat fast = Quat::euler(x, y, z);
                const Quat turns = Quat::angleAxis(y, Vec3::up()) * Quat::angleAxis(x, Vec3::right()) *
                                   Quat::angleAxis(z, Vec3::forward());
                const float a[] = {fast.x, fast.y, fast.z, fast.w},
                            b[] = {turns.x, turns.y, turns.z, turns.w};
                for (int i = 0; i < 4; ++i) // where two NaNs meet, either may come out
                    EXPECT_TRUE(std::memcmp(&a[i], &b[i], sizeof(float)) == 0 ||
                                (std::isnan(a[i]) && std::isnan(b[i])))
                        << x << " " << y << " " << z << " [" << i << "]";
            }
}

} // namespace
