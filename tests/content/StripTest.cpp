// The strip as built for both race lengths: every submesh of its meshes has a material
// of its own (a slot short would paint the scenery in the last slot's colour) and holds
// faces, and the launch smoke thins out within its time.
#include <gtest/gtest.h>

#include "content/LaunchSmoke.h"
#include "content/Strip.h"
#include "host/Host.h"

namespace {

TEST(Strip, EverySubmeshHasItsMaterialAndFaces) {
    for (float length : {402.0f, 804.0f}) {
        SCOPED_TRACE(length);
        host::Host h;
        h.registerScreen("Race", [length](host::Host& hh) { content::buildStrip(hh, length); });
        h.loadScreen("Race");
        int meshes = 0;
        for (const char* name : {"StripGround", "StripSides"}) {
            SCOPED_TRACE(name);
            host::GameObject* o = h.find(name);
            ASSERT_NE(o, nullptr);
            const auto* r = o->getComponent<host::MeshRenderer>();
            ASSERT_NE(r, nullptr);
            const host::Mesh* m = r->mesh();
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(r->materials.size(), m->submeshes.size());
            for (size_t i = 0; i < m->submeshes.size(); ++i) EXPECT_GT(m->submeshes[i].second, 0u) << i;
            ++meshes;
        }
        EXPECT_EQ(meshes, 2);
    }
}

TEST(LaunchSmoke, SmokesFromTheLaunchForItsTimeThinningOut) {
    EXPECT_EQ(content::LaunchSmoke::RateAt(-0.1f), 0.0f);
    EXPECT_EQ(content::LaunchSmoke::RateAt(0.0f), content::LaunchSmoke::kRate);
    EXPECT_GT(content::LaunchSmoke::RateAt(0.3f), content::LaunchSmoke::RateAt(0.9f));
    EXPECT_GT(content::LaunchSmoke::RateAt(0.9f), 0.0f);
    EXPECT_EQ(content::LaunchSmoke::RateAt(content::LaunchSmoke::kDuration), 0.0f);
}

} // namespace
