// Transforms against hand-computed values (left-handed, y up, Euler z-x-y in degrees).
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "host/Host.h"

using host::Quat;
using host::Vec3;

namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct Transforms : ::testing::Test {
    host::Host h;
    host::GameObject& make(const char* name) { return h.createObject(name); }
};

TEST_F(Transforms, EulerWorldRotationTurnsAsTheConventionSays) {
    struct Case {
        Vec3 euler;
        Vec3 forward;
    } cases[] = {
        {{0, 35, 0}, {0.573576f, 0, 0.819152f}}, // turned 35 degrees: nose towards +x
        {{0, 90, 0}, {1, 0, 0}},
        {{90, 0, 0}, {0, -1, 0}},             // pitched down
        {{30, 90, 0}, {0.866025f, -0.5f, 0}}, // x applied before y
        {{0, 0, 90}, {0, 0, 1}},              // roll keeps the nose
    };
    // In the mixed case the pitch of 30 first takes forward to (0, -0.5, 0.866), then the yaw of
    // 90 carries z over to x, giving (0.866, -0.5, 0). The other order would give a different
    // nose.
    for (const Case& c : cases) {
        auto& o = make("o");
        o.transform().setEulerAngles(c.euler);
        expectNear(o.transform().forward(), c.forward);
    }
    auto& o = make("roll");
    o.transform().setEulerAngles({0, 0, 90});
    expectNear(o.transform().right(), {0, 1, 0}); // rolled 90: right points up
    // Goes through the quaternion and back, so it gets a looser tolerance than the direct checks.
    Vec3 back = Quat::euler(30, 120, 10).eulerAngles();
    expectNear(back, {30, 120, 10}, 1e-3f);
}

TEST_F(Transforms, RotateAboutAWorldPointMovesAndTurns) {
    auto& o = make("o");
    o.transform().setPosition({3, 0, 1});
    // The offset from the pivot is (1, 0, 1). A yaw of 90 takes +z to +x and +x to -z, so it
    // becomes (1, 0, -1) and the object lands on (3, 0, -1).
    o.transform().rotateAround({2, 0, 0}, {0, 1, 0}, 90);
    expectNear(o.transform().position(), {3, 0, -1});
    expectNear(o.transform().forward(), {1, 0, 0});
    o.transform().rotateAround({2, 0, 0}, {0, 0, 0}, 90); // no axis: nothing happens
    expectNear(o.transform().position(), {3, 0, -1});
    // The axis has length 5, yet the turn is still 90 degrees: only its direction counts. Pointing
    // down, it undoes the first turn and brings the position back to (3, 0, 1).
    o.transform().rotateAround({2, 0, 0}, {0, -5, 0}, 90); // axis pointing down turns back
    expectNear(o.transform().position(), {3, 0, 1});
}

TEST_F(Transforms, RotateUsesOwnAxesAndLookAtKeepsUpUp) {
    auto& o = make("o");
    o.transform().setEulerAngles({0, 90, 0});
    // After the yaw the nose lies along world x, so a pitch about the world's x axis would leave
    // it there. It points down only if the object's own axis is used.
    o.transform().rotate({90, 0, 0}); // pitch about its own right axis
    expectNear(o.transform().forward(), {0, -1, 0});

    auto& l = make("l");
    l.transform().setPosition({1, 2, 3});
    l.transform().lookAt({2, 2, 4});
    expectNear(l.transform().forward(), {0.707107f, 0, 0.707107f});
    expectNear(l.transform().up(), {0, 1, 0});
    EXPECT_NEAR(l.transform().eulerAngles().y, 45.0f, 1e-3f);
    // The target is 10 up and 10 ahead. Positive pitch is nose down, so 45 degrees up is -45,
    // which reads back as 315.
    l.transform().lookAt({1, 12, 13});
    EXPECT_NEAR(l.transform().eulerAngles().x, 315.0f, 1e-3f); // 45 degrees up
}

TEST_F(Transforms, ReparentingKeepsTheWorldPlacement) {
    auto& parent = make("p");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    auto& child = make("c");
    child.transform().setPosition({0, 0, 0});
    // Seen from the parent the child is 10 units along world -x, which is straight behind a nose
    // yawed to +x. Divided by the parent's scale of 2, that is a local position of (0, 0, -5).
    child.transform().setParent(&parent.transform(), true);
    expectNear(child.transform().position(), {0, 0, 0});
    expectNear(child.transform().localPosition(), {0, 0, -5});
    expectNear(child.transform().lossyScale(), {1, 1, 1});
    // Without keeping the world placement, the local (0, 0, -5) is simply read as a world
    // position, so the child jumps.
    child.transform().setParent(nullptr, false); // keeping the local placement instead
    expectNear(child.transform().position(), {0, 0, -5});
    child.transform().setParent(&parent.transform());
    // The child already hangs under this parent, so the call has to be refused and the parent left
    // at the top; a loop would leave walks up the parents without an end.
    parent.transform().setParent(&child.transform()); // would be a loop
    EXPECT_EQ(parent.transform().parent(), nullptr);
}

TEST_F(Transforms, WorldBoundsFollowThePlacement) {
    auto mesh = std::make_shared<host::Mesh>();
    // Two opposite corners are enough to give bounds of 0.2 by 0.6 by 0.6 around the origin.
    mesh->positions = {{-0.1f, -0.3f, -0.3f}, {0.1f, 0.3f, 0.3f}};
    mesh->recalculateBounds();
    auto& w = make("wheel");
    w.addComponent<host::MeshHolder>().mesh = mesh;
    auto& r = w.addComponent<host::MeshRenderer>();
    w.transform().setPosition({-12, 0.3f, 1.2f});
    host::Bounds b = r.worldBounds();
    expectNear(b.center, {-12, 0.3f, 1.2f});
    EXPECT_FLOAT_EQ(b.size().y, 0.6f);
    w.transform().setEulerAngles({0, 90, 0}); // turning about the vertical keeps the height
    EXPECT_NEAR(r.worldBounds().size().y, 0.6f, 1e-6f);
    // The quarter turn swaps the extents: x was 0.2 wide and now takes the 0.6 that lay along z.
    EXPECT_NEAR(r.worldBounds().size().x, 0.6f, 1e-5f);
}

// The world placement worked out afresh from the local ones, as it was before it was kept.
host::Mat4 freshWorld(const host::Transform& t) {
    // Recurses up to the root and multiplies parent by local on the way back. The results are
    // compared bit for bit, so the grouping of the products matters: floating-point multiplication
    // rounds at each step.
    return t.parent() ? freshWorld(*t.parent()) * t.localMatrix() : t.localMatrix();
}
Quat freshRotation(const host::Transform& t) {
    // Normalised at each level below the root, not once at the end, because the rounding has to
    // match too. A root's local rotation is returned as it is.
    return t.parent() ? (freshRotation(*t.parent()) * t.localRotation()).normalized() : t.localRotation();
}

// The kept world placements are the fresh ones bit for bit through every way a placement
// changes: its own, an ancestor's, a new parent, an object destroyed, a copy made.
TEST_F(Transforms, KeptWorldPlacementsFollowEveryChange) {
    // A fixed seed, so that a failing round can be run again.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> any(-3.0f, 3.0f);
    const auto vec = [&] { return Vec3{any(rng), any(rng), any(rng)}; };
    std::vector<host::GameObject*> objects;
    for (int i = 0; i < 14; ++i) {
        // The parent is drawn from the objects made so far, so the starting hierarchy is a random
        // tree without loops.
        host::GameObject* parent = i ? objects[rng() % objects.size()] : nullptr;
        objects.push_back(&h.createObject("o", parent));
    }
    struct Change {
        const char* what;
        // The other transform is drawn independently and may be this same one or a descendant, so
        // the parent changes also run into requests that would make a loop.
        void (*apply)(host::Transform& t, host::Transform& other, Vec3 v);
    };
    // The vectors run from -3 to 3 in each component, so scales can be negative and local
    // rotations reach 120 degrees either way.
    const Change changes[] = {
        {"local position", [](host::Transform& t, host::Transform&, Vec3 v) { t.setLocalPosition(v); }},
        {"local rotation",
         [](host::Transform& t, host::Transform&, Vec3 v) { t.setLocalRotation(Quat::euler(v * 40.0f)); }},
        {"local scale", [](host::Transform& t, host::Transform&, Vec3 v) { t.setLocalScale(v); }},
        {"world position", [](host::Transform& t, host::Transform&, Vec3 v) { t.setPosition(v); }},
        {"world rotation", [](host::Transform& t, host::Transform&, Vec3 v) { t.setEulerAngles(v * 30.0f); }},
        {"own turn", [](host::Transform& t, host::Transform&, Vec3 v) { t.rotate(v * 10.0f); }},
        {"turn about",
         [](host::Transform& t, host::Transform&, Vec3 v) { t.rotateAround(v, Vec3::up(), 33.0f); }},
        {"look at", [](host::Transform& t, host::Transform&, Vec3 v) { t.lookAt(v * 5.0f); }},
        {"new parent", [](host::Transform& t, host::Transform& o, Vec3) { t.setParent(&o); }},
        {"new parent, local kept",
         [](host::Transform& t, host::Transform& o, Vec3) { t.setParent(&o, false); }},
        {"no parent", [](host::Transform& t, host::Transform&, Vec3) { t.setParent(nullptr); }},
    };
    for (int round = 0; round < 400; ++round) {
        host::GameObject& o = *objects[rng() % objects.size()];
        host::GameObject& other = *objects[rng() % objects.size()];
        const Change& c = changes[rng() % std::size(changes)];
        // Round 36 and each 37th after it destroys, round 40 and each 41st after it copies; the
        // two never meet within 400 rounds. With four objects or fewer, a destroy round applies
        // the picked change instead.
        const int kind = round % 37 == 36 ? 1 : round % 41 == 40 ? 2 : 0;
        if (kind == 1 && objects.size() > 4) { // gone, with everything under it
            h.destroy(o);
            // Descendants went with the object, so pointers to them in the list are dead. It is
            // read afresh from the host before anything uses it again.
            objects = h.sceneObjects();
        } else if (kind == 2) {
            objects.push_back(&h.instantiate(o, &other));
        } else {
            c.apply(o.transform(), other.transform(), vec());
        }
        SCOPED_TRACE(testing::Message() << "round " << round << ": " << (kind ? "destroy/copy" : c.what));
        // Checks each listed object, not just the changed one, because a stale placement would
        // show in the descendants of what moved.
        for (host::GameObject* x : objects) {
            const host::Transform& t = x->transform();
            const host::Mat4 kept = t.localToWorld(), fresh = freshWorld(t);
            // Comparing bytes is stricter than comparing values: it also tells 0 from -0, which
            // the == checks on rotation and position below do not.
            ASSERT_EQ(std::memcmp(kept.m, fresh.m, sizeof kept.m), 0);
            const Quat r = t.rotation(), fr = freshRotation(t);
            ASSERT_TRUE(r.x == fr.x && r.y == fr.y && r.z == fr.z && r.w == fr.w);
            // The expected position is the local one taken through the parent's fresh matrix, the
            // same single step as for any point, so exact equality can be asked for.
            const Vec3 p = t.position(), fp = t.parent()
                                                  ? freshWorld(*t.parent()).transformPoint(t.localPosition())
                                                  : t.localPosition();
            ASSERT_TRUE(p.x == fp.x && p.y == fp.y && p.z == fp.z);
        }
    }
}

} // namespace
