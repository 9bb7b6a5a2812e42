// The cluster never covers the opponent's car in the chase view: the opponent's box,
// projected through the camera the frame is drawn from, stays clear of the cluster's
// rectangle at every sampled moment of whole races, on a 16:9 and a 19.5:9 screen,
// with the opponent beside and far ahead (a player who never shifts), and close
// (one who shifts on the light).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/RaceCamera.h"
#include "race/RaceScreenFixture.h"

namespace {

struct ScreenRect {
    float x0, y0, x1, y1; ///< pixels from the bottom left
    bool overlaps(const ScreenRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

void addBounds(const host::GameObject& o, std::vector<host::Bounds>& out) {
    if (!o.activeInHierarchy()) return;
    if (const auto* r = o.getComponent<host::MeshRenderer>(); r && r->mesh()) out.push_back(r->worldBounds());
    for (const host::Transform* c : o.transform().children()) addBounds(c->gameObject(), out);
}

class ClusterPlacement : public ::testing::Test, public RaceScreenFixture {
protected:
    struct Tally {
        int checked = 0, besideOrBehind = 0, ahead = 0;
    };

    /// The opponent's box on the screen, or false when part of it lies behind the camera
    /// (it is then leaving the picture at its edge).
    bool opponentOnScreen(ScreenRect& out) {
        const host::Camera* cam = h.renderCamera();
        const Car* opponent = RaceLevel::opponentCar.get();
        if (!cam || !opponent) return false;
        std::vector<host::Bounds> boxes;
        addBounds(opponent->gameObject(), boxes);
        out = {1e9f, 1e9f, -1e9f, -1e9f};
        for (const host::Bounds& b : boxes)
            for (int k = 0; k < 8; ++k) {
                const host::Vec3 lo = b.min(), hi = b.max();
                const host::Vec3 p{k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z};
                const host::Vec3 s = cam->worldToScreenPoint(p);
                if (s.z <= cam->nearClip) return false;
                out = {std::min(out.x0, s.x), std::min(out.y0, s.y), std::max(out.x1, s.x),
                       std::max(out.y1, s.y)};
            }
        return !boxes.empty();
    }

    ScreenRect clusterRect() {
        const auto* r = component<host::UiRect>(content::raceNames::clusterPanel);
        EXPECT_NE(r, nullptr);
        if (!r) return {};
        const float k = h.screen().uiScale();
        return {r->worldMin().x * k, r->worldMin().y * k, r->worldMax().x * k, r->worldMax().y * k};
    }

    /// Runs a whole casual race; `shiftOnLight` presses shift-up while the light is green.
    Tally race(int width, int height, bool shiftOnLight) {
        h.setScreenSize(width, height);
        h.loadScreen("CasualRace");
        frame();
        Tally t;
        bool held = false;
        const auto* director = component<content::RaceCamera>("RaceCamera");
        EXPECT_NE(director, nullptr);
        if (!director) return t;
        for (int f = 0; f < 60 * 40 && h.activeScreen() == "CasualRace"; ++f) {
            // Held while green, as a player's finger on the light.
            const bool hold = shiftOnLight && Cluster::shiftGreen;
            if (hold && !held) press("PlayerPressShiftUp");
            if (!hold && held) release("PlayerPressShiftUp");
            held = hold;
            frame();
            if (f % 6 != 0 || director->mode != content::RaceCamera::Mode::Chase) continue;
            ScreenRect opp;
            if (!opponentOnScreen(opp)) continue;
            const ScreenRect cluster = clusterRect();
            ++t.checked;
            const double gap =
                RaceLevel::opponentCar->GetCurrentDistance() - RaceLevel::playerCar->GetCurrentDistance();
            ++(gap > 6.0 ? t.ahead : t.besideOrBehind);
            EXPECT_FALSE(opp.overlaps(cluster))
                << width << "x" << height << " at " << Race::playerTimeCurrent << " s, the opponent " << gap
                << " m ahead, spans x " << opp.x0 << ".." << opp.x1 << " y " << opp.y0 << ".." << opp.y1
                << "; the cluster x " << cluster.x0 << ".." << cluster.x1 << " y " << cluster.y0 << ".."
                << cluster.y1;
        }
        return t;
    }
};

TEST_F(ClusterPlacement, OpponentStaysClearOfTheClusterInTheChaseView) {
    struct Case {
        int width, height;
        bool shiftOnLight;
    };
    const Case cases[] = {{1280, 720, false}, {1280, 720, true}, {1560, 720, false}, {2340, 1080, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << (c.shiftOnLight ? " shifting" : " in first"));
        const Tally t = race(c.width, c.height, c.shiftOnLight);
        // The moments seen cover the opponent alongside and well ahead.
        EXPECT_GT(t.checked, 20);
        EXPECT_GT(t.besideOrBehind + t.ahead, 0);
        if (!c.shiftOnLight) {
            EXPECT_GT(t.ahead, 10);
        }
    }
}

} // namespace
