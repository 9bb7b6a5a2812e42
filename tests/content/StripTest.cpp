// The strip as built for both race lengths: every submesh of its meshes has a material
// of its own (a slot short would paint the scenery in the last slot's colour) and holds
// faces; what stands casts its shadow on the ground once; the launch smoke thins out
// within its time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "content/LaunchSmoke.h"
#include "content/SceneryShadows.h"
#include "content/StartTreeLooks.h"
#include "content/Strip.h"
#include "content/StripChunks.h"
#include "host/Host.h"
#include "host/Sun.h"

namespace {

TEST(Strip, EverySubmeshHasItsMaterialAndFaces) {
    for (float length : {402.0f, 804.0f}) {
        SCOPED_TRACE(length);
        host::Host h;
        h.registerScreen("Race", [length](host::Host& hh) { content::buildStrip(hh, length); });
        h.loadScreen("Race");
        std::map<std::string, int> meshes;
        for (const host::MeshRenderer* r : h.componentsOf<host::MeshRenderer>()) {
            const std::string& name = r->gameObject().name;
            SCOPED_TRACE(name);
            const host::Mesh* m = r->mesh();
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(r->materials.size(), m->submeshes.size());
            for (size_t i = 0; i < m->submeshes.size(); ++i) {
                EXPECT_GT(m->submeshes[i].second, 0u) << i;
                EXPECT_NE(r->materials[i], nullptr) << i;
            }
            // Only fine detail and the shadows fade out with distance: what stands is seen
            // down the strip.
            EXPECT_EQ(r->drawDistance > 0.0f, name == "StripDetail" || name == "StripShadows");
            EXPECT_TRUE(r->staticPlacement); // batched from the first frame of the race
            ++meshes[name];
        }
        EXPECT_EQ(meshes["StripGround"], 1);
        EXPECT_GT(meshes["StripSides"], 10);
        EXPECT_GT(meshes["StripDetail"], 5);
        EXPECT_GT(meshes["StripShadows"], 10);
    }
}

// The darkness a scenery shadow lays at ground point (x, z): 0 out of every shadow, 1
// in a full one (the soft edge in between), from the shadow meshes' triangles.
float shadowAt(const std::vector<const host::MeshRenderer*>& shadows, float x, float z) {
    float darkest = 0.0f;
    for (const host::MeshRenderer* r : shadows) {
        const host::Mesh& m = *r->mesh();
        const host::Mat4 w = r->gameObject().transform().localToWorld();
        for (size_t k = 0; k + 2 < m.indices.size(); k += 3) {
            host::Vec3 p[3];
            float fade[3];
            for (int v = 0; v < 3; ++v) {
                p[v] = w.transformPoint(m.positions[m.indices[k + size_t(v)]]);
                fade[v] = m.uvs[m.indices[k + size_t(v)]].x;
            }
            auto cross = [&](host::Vec3 a, host::Vec3 b) {
                return (b.x - a.x) * (z - a.z) - (b.z - a.z) * (x - a.x);
            };
            const float d0 = cross(p[0], p[1]), d1 = cross(p[1], p[2]), d2 = cross(p[2], p[0]);
            const float area = d0 + d1 + d2;
            if (std::fabs(area) < 1e-9f) continue;
            if ((d0 < 0 || d1 < 0 || d2 < 0) && (d0 > 0 || d1 > 0 || d2 > 0)) continue;
            // Barycentric weights: d1 belongs to corner 0, d2 to 1, d0 to 2.
            const float r2 = (d1 * fade[0] + d2 * fade[1] + d0 * fade[2]) / area;
            const float t = std::clamp((r2 - 0.35f) / 0.65f, 0.0f, 1.0f);
            darkest = std::max(darkest, 1.0f - t * t * (3.0f - 2.0f * t));
        }
    }
    return darkest;
}

// What stands casts its sun shadow once, as meshes on the ground: a light pole darkens
// the ground beyond its foot away from the sun, not on the sunny side; the strip's
// standing meshes, the finish gantry and the start tree cast nothing more per frame
// (a car's contact shadow lay under the gantry and the tree).
TEST(Strip, WhatStandsCastsItsShadowOnceOnTheGround) {
    host::Host h;
    h.registerScreen("Race", [](host::Host& hh) {
        content::buildStrip(hh, 402.0f);
        host::GameObject& finish = hh.createObject("FinishLine");
        finish.transform().setPosition({-11.0f, 0.0f, -402.0f});
        content::addFinishLooks(hh, finish);
        content::buildStartTree(hh, {});
    });
    h.loadScreen("Race");
    std::vector<const host::MeshRenderer*> shadows;
    std::map<std::string, int> shadowObjects;
    for (const host::MeshRenderer* r : h.componentsOf<host::MeshRenderer>()) {
        SCOPED_TRACE(r->gameObject().name);
        if (r->groundShadow) {
            shadows.push_back(r);
            ++shadowObjects[r->gameObject().name];
            EXPECT_FALSE(r->castShadow);
            for (const host::Vec3& p : r->mesh()->positions)
                EXPECT_NEAR(p.y, content::SceneryShadows::kLift, 1e-4f);
            EXPECT_EQ(r->mesh()->uvs.size(), r->mesh()->positions.size());
        } else if (r->gameObject().name.rfind("TreeBulb", 0) != 0) {
            EXPECT_FALSE(r->castShadow);
        }
    }
    EXPECT_EQ(shadowObjects["FinishShadow"], 1);
    EXPECT_EQ(shadowObjects["StartTreeShadow"], 1);

    // The pole beside the left wall 40 m behind the line, 8 m tall.
    const host::Vec3 sun = host::sunDirection();
    const float x = -16.4f - 1.2f, z = 40.0f;
    const float dx = -sun.x / sun.y, dz = -sun.z / sun.y;                           // per metre of height
    EXPECT_GT(shadowAt(shadows, x + dx * 4.0f, z + dz * 4.0f), 0.95f);              // its middle
    EXPECT_GT(shadowAt(shadows, x + dx * 7.9f, z + dz * 7.9f), 0.5f);               // the arm's shadow
    EXPECT_EQ(shadowAt(shadows, x - dx * 4.0f, z - dz * 4.0f), 0.0f);               // the sunny side
    EXPECT_EQ(shadowAt(shadows, x + dx * 4.0f + 1.0f, z + dz * 4.0f - 1.3f), 0.0f); // beside it
    // Under the finish gantry's banner, 5.1 to 6.1 m up across the strip.
    EXPECT_GT(shadowAt(shadows, -11.0f + dx * 5.6f, -402.5f + dz * 5.6f), 0.9f);
}

// Each standing stretch is short and sits on one side, so that what lies behind the
// camera or off to the side can be left out; together they still hold the whole strip.
TEST(Strip, StandingScenerySplitsIntoStretchesAlongTheStrip) {
    host::Host h;
    h.registerScreen("Race", [](host::Host& hh) { content::buildStrip(hh, 402.0f); });
    h.loadScreen("Race");
    float nearest = 0.0f, furthest = 0.0f;
    for (const host::MeshRenderer* r : h.componentsOf<host::MeshRenderer>()) {
        if (r->gameObject().name != "StripSides" && r->gameObject().name != "StripDetail") continue;
        host::Bounds b = r->worldBounds();
        SCOPED_TRACE(b.center.z);
        EXPECT_LE(b.size().z, content::StripChunks::kLength + 40.0f); // a tree or a stand may reach over
        EXPECT_TRUE(b.max().x < -10.5f || b.min().x > -10.5f);        // one side of the lane divider
        nearest = std::max(nearest, b.max().z);
        furthest = std::min(furthest, b.min().z);
    }
    EXPECT_GT(nearest, 50.0f);                                 // behind the start line
    EXPECT_LT(furthest, -(402.0f + content::kRunOut - 10.0f)); // to the run-out's end
}

TEST(LaunchSmoke, SmokesFromTheLaunchForItsTimeThinningOut) {
    EXPECT_EQ(content::LaunchSmoke::RateAt(-0.1f), 0.0f);
    EXPECT_EQ(content::LaunchSmoke::RateAt(0.0f), content::LaunchSmoke::kRate);
    EXPECT_GT(content::LaunchSmoke::RateAt(0.3f), content::LaunchSmoke::RateAt(0.9f));
    EXPECT_GT(content::LaunchSmoke::RateAt(0.9f), 0.0f);
    EXPECT_EQ(content::LaunchSmoke::RateAt(content::LaunchSmoke::kDuration), 0.0f);
}

} // namespace
