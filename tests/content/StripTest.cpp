// The strip as built for both race lengths: every submesh of its meshes has a material
// of its own (a slot short would paint the scenery in the last slot's colour) and holds
// faces, and the launch smoke thins out within its time.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "content/LaunchSmoke.h"
#include "content/Strip.h"
#include "content/StripChunks.h"
#include "host/Host.h"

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
            // Only fine detail fades out with distance: what stands is seen down the strip.
            EXPECT_EQ(r->drawDistance > 0.0f, name == "StripDetail");
            EXPECT_TRUE(r->staticPlacement); // batched from the first frame of the race
            ++meshes[name];
        }
        EXPECT_EQ(meshes["StripGround"], 1);
        EXPECT_GT(meshes["StripSides"], 10);
        EXPECT_GT(meshes["StripDetail"], 5);
    }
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
