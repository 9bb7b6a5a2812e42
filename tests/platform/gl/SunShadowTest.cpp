// The sun's shadow outline: a box cast along the sun onto the ground gives the hull of
// its foot and its top moved away from the sun, with the soft edge straddling it; a
// mesh's outstanding points keep its hull; no sun, no shadow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gl/SunShadow.h"
#include "host/Render.h"

namespace {

using host::Vec2;
using host::Vec3;

std::vector<Vec3> boxCorners(Vec3 lo, Vec3 hi) {
    std::vector<Vec3> c;
    for (float x : {lo.x, hi.x})
        for (float y : {lo.y, hi.y})
            for (float z : {lo.z, hi.z}) c.push_back({x, y, z});
    return c;
}

bool inside(const std::vector<Vec2>& poly, Vec2 p) {
    // Counter-clockwise outline: every edge has the point on its left.
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < -1e-4f) return false;
    }
    return true;
}

TEST(SunShadow, ABoxCastsItsFootAndItsTopMovedAwayFromTheSun) {
    // A 2 x 1 x 4 box standing on the ground; the sun at 45 degrees over -x.
    const Vec3 sun = Vec3{-1.0f, 1.0f, 0.0f}.normalized();
    std::vector<Vec2> line = gl::SunShadow::outline(boxCorners({0, 0, 0}, {2, 1, 4}), sun, 0.0f);
    ASSERT_EQ(line.size(), 4u); // the foot and the cast top make one rectangle, x 0 to 3
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (Vec2 p : line) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.y), maxZ = std::max(maxZ, p.y);
    }
    EXPECT_NEAR(minX, 0.0f, 1e-4f);
    EXPECT_NEAR(maxX, 3.0f, 1e-4f); // 1 m high, moved 1 m away from the sun
    EXPECT_NEAR(minZ, 0.0f, 1e-4f);
    EXPECT_NEAR(maxZ, 4.0f, 1e-4f);

    std::vector<Vec2> inner, outer;
    gl::SunShadow::rings(line, 0.4f, inner, outer);
    ASSERT_EQ(inner.size(), line.size());
    EXPECT_TRUE(inside(line, {1.5f, 2.0f}));
    for (size_t i = 0; i < line.size(); ++i) {
        EXPECT_TRUE(inside(line, inner[i])) << i;  // the full shadow within the outline
        EXPECT_FALSE(inside(line, outer[i])) << i; // the fade reaching past it
        EXPECT_TRUE(inside(outer, line[i])) << i;
    }
}

// The soft edge's band never folds over (a fold draws a dark sliver out of the shadow,
// as seen from a car's wheel across the dealer's turntable): every inner corner stays
// within the outline and every inner edge runs the way its outline edge does, for a
// short edge between sharp corners and for a shape narrower than the edge is wide.
TEST(SunShadow, TheSoftEdgeNeverFoldsOver) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline; ///< counter-clockwise
        float feather;
    };
    const Case cases[] = {
        {"a blunt spike", {{0, 0}, {4, 0}, {2.05f, 3}, {1.95f, 3}}, 0.35f},
        {"a pole's thin shadow", {{0, 0}, {0.12f, 0}, {3.12f, 4}, {3, 4}}, 0.55f},
        {"a wide box", {{0, 0}, {3, 0}, {3, 4}, {0, 4}}, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec2> inner, outer;
        gl::SunShadow::rings(c.outline, c.feather, inner, outer);
        ASSERT_EQ(inner.size(), c.outline.size());
        for (size_t i = 0; i < inner.size(); ++i) {
            const size_t j = (i + 1) % inner.size();
            const Vec2 e = c.outline[j] - c.outline[i], f = inner[j] - inner[i];
            EXPECT_GE(e.x * f.x + e.y * f.y, -1e-6f) << i;
            EXPECT_TRUE(inside(c.outline, inner[i])) << i;
            EXPECT_TRUE(inside(outer, c.outline[i])) << i;
        }
    }
}

TEST(SunShadow, NoShadowWithoutASunOrWithoutAnArea) {
    const auto corners = boxCorners({0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(gl::SunShadow::outline(corners, {1, 0, 0}, 0.0f).empty());  // sun on the horizon
    EXPECT_TRUE(gl::SunShadow::outline(corners, {0, -1, 0}, 0.0f).empty()); // below it
    EXPECT_TRUE(gl::SunShadow::outline({{0, 0, 0}, {1, 0, 0}}, {0, 1, 0}, 0.0f).empty());
}

TEST(SunShadow, AMeshIsReducedToPointsThatKeepItsOutline) {
    // A sphere-ish mesh of many points: its outstanding points are few and cast the
    // same shadow, to within the spread of directions they are taken in.
    auto mesh = std::make_shared<host::Mesh>();
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 20; ++j) {
            float a = 6.2831853f * float(i) / 40.0f, b = 3.1415927f * (float(j) + 0.5f) / 20.0f;
            mesh->positions.push_back(
                {std::cos(a) * std::sin(b), 1.0f + std::cos(b), std::sin(a) * std::sin(b)});
        }
    mesh->recalculateBounds();
    gl::SunShadow s;
    const std::vector<Vec3>& pts = s.supportOf(mesh.get());
    EXPECT_LE(pts.size(), size_t(gl::SunShadow::kDirections));
    EXPECT_GT(pts.size(), 20u);
    const Vec3 sun = Vec3{0.3f, 1.0f, 0.2f}.normalized();
    auto area = [](const std::vector<Vec2>& p) {
        float a = 0.0f;
        for (size_t i = 0; i < p.size(); ++i) {
            Vec2 u = p[i], v = p[(i + 1) % p.size()];
            a += u.x * v.y - v.x * u.y;
        }
        return a * 0.5f;
    };
    float whole = area(gl::SunShadow::outline(mesh->positions, sun, 0.0f));
    float reduced = area(gl::SunShadow::outline(pts, sun, 0.0f));
    EXPECT_GT(whole, 0.0f);
    EXPECT_NEAR(reduced / whole, 1.0f, 0.08f);
    // Asked again, the same points; a different mesh at that address is measured afresh.
    EXPECT_EQ(&s.supportOf(mesh.get()), &pts);
    mesh->positions.resize(10);
    mesh->recalculateBounds();
    EXPECT_LE(s.supportOf(mesh.get()).size(), 10u);
}

} // namespace
