// The still scenery is drawn by stretch: a stretch whose box lies wholly out of the
// camera's view (behind it, off to a side) or beyond its draw distance is left out.
// From every camera of a race (the launch view, the chase view, the finish view), on a
// 16:9 and a phone's 19.5:9 screen, every stretch with a corner in view and within its
// draw distance is drawn, and some behind the camera are not.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/RaceCamera.h"
#include "gl/FrameView.h"
#include "race/RaceScreenFixture.h"

namespace {

class StillCulling : public ::testing::Test, public RaceScreenFixture {
protected:
    struct Tally {
        int views = 0, drawn = 0, leftOut = 0;
    };

    /// Checks every piece of the strip against the render camera's view.
    void check(Tally& t) {
        const host::Camera* cam = h.renderCamera();
        ASSERT_NE(cam, nullptr);
        const host::Transform& ct = cam->gameObject().transform();
        gl::FrameView view;
        view.cameraPosition = ct.position();
        const host::Mat4 viewProj = cam->projection() * cam->view();
        view.frustum = host::Frustum::of(viewProj);
        ++t.views;
        for (const host::MeshRenderer* r : h.componentsOf<host::MeshRenderer>()) {
            const std::string& name = r->gameObject().name;
            if (name != "StripSides" && name != "StripDetail" && name != "StripGround") continue;
            const host::Mesh* mesh = r->mesh();
            ASSERT_NE(mesh, nullptr);
            const host::Mat4 world = r->gameObject().transform().localToWorld();
            bool inView = false;
            for (const host::Vec3& local : mesh->positions) {
                const host::Vec3 p = world.transformPoint(local);
                if (r->drawDistance > 0.0f && (p - view.cameraPosition).length() > r->drawDistance) continue;
                float c[4];
                for (int row = 0; row < 4; ++row)
                    c[row] = viewProj.at(row, 0) * p.x + viewProj.at(row, 1) * p.y +
                             viewProj.at(row, 2) * p.z + viewProj.at(row, 3);
                if (c[3] > 0.0f && std::fabs(c[0]) <= c[3] && std::fabs(c[1]) <= c[3] &&
                    std::fabs(c[2]) <= c[3]) {
                    inView = true;
                    break;
                }
            }
            const bool drawn = view.visible(r->worldBounds(), r->drawDistance);
            if (inView) {
                EXPECT_TRUE(drawn) << cam->gameObject().name << " at z " << view.cameraPosition.z
                                   << ": a stretch at z " << r->worldBounds().center.z;
            }
            ++(drawn ? t.drawn : t.leftOut);
        }
    }
};

TEST_F(StillCulling, EveryStretchWithAPartInViewIsDrawnFromEveryRaceCamera) {
    for (auto [w, hgt] : {std::pair{1280, 720}, std::pair{2340, 1080}}) {
        SCOPED_TRACE(w);
        h.setScreenSize(w, hgt);
        h.loadScreen("CasualRace");
        frame();
        const auto* director = component<content::RaceCamera>("RaceCamera");
        ASSERT_NE(director, nullptr);
        Tally t;
        std::set<int> modes;
        for (int f = 0; f < 60 * 40 && h.activeScreen() == "CasualRace"; ++f) {
            if (Cluster::shiftGreen) tap("PlayerPressShiftUp");
            frame();
            if (f % 10 != 0) continue;
            check(t);
            modes.insert(int(director->mode));
        }
        EXPECT_EQ(modes.size(), 3u); // the launch, chase and finish views
        EXPECT_GT(t.drawn, t.views);
        EXPECT_GT(t.leftOut, t.views); // behind the camera, at least one a view
    }
}

} // namespace
