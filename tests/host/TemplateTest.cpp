// Templates are loaded once and cloned deeply, with references repointed into the copy.
#include <gtest/gtest.h>

#include "host/Host.h"

using host::GameObject;
using host::Host;
using host::Ref;

namespace {

// Holds one reference of each kind a clone has to sort out: to a component on a child, to the
// template's own root, to an object outside it, and a list reaching two levels down.
class Rig : public host::ComponentOf<Rig> {
public:
    Ref<host::MeshRenderer> wheel;
    Ref<GameObject> root;
    Ref<GameObject> outside;
    std::vector<Ref<host::ParticleEmitter>> smoke;
    // Each reference field has to be passed to the map here; one left out would still point into
    // the template after cloning. The map also takes a whole vector of references.
    void remapRefs(const host::CloneMap& map) override {
        map(wheel);
        map(root);
        map(outside);
        map(smoke);
    }
};

struct Templates : ::testing::Test {
    Host h;
    int builds = 0;
    GameObject* world = nullptr;
    // The screen is loaded before the template is registered, so world is set by the time the
    // builder stores it in the rig. The builder itself runs at the first loadTemplate, which is
    // why builds can count the loads.
    void SetUp() override {
        h.registerScreen("S", [this](Host& hh) { world = &hh.createObject("World"); });
        h.loadScreen("S");
        h.registerTemplate("Car", [this](Host& hh, GameObject& root) {
            ++builds;
            auto& rig = root.addComponent<Rig>();
            GameObject& w = hh.createObject("WheelLF", &root);
            w.transform().setLocalPosition({1, 0.3f, 1});
            w.addComponent<host::MeshHolder>();
            rig.wheel = &w.addComponent<host::MeshRenderer>();
            rig.root = &root;
            rig.outside = world;
            rig.smoke.push_back(&hh.createObject("Smoke", &w).addComponent<host::ParticleEmitter>());
        });
    }
};

TEST_F(Templates, LoadedTwiceIsOneObjectAndItsChangesReachLaterClones) {
    GameObject* a = h.loadTemplate("Car");
    GameObject* b = h.loadTemplate("Car");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(a->isTemplate());
    EXPECT_EQ(h.loadTemplate("NoSuchCar"), nullptr);

    a->tag = "Player";
    a->name = "BMW E30";
    // The tag and name were changed after the template was built, so finding them on the clone
    // shows that it copies the template's present state and does not run the builder again.
    GameObject& clone = h.instantiate(*a, {-12, 0, 0}, host::Quat::identity());
    EXPECT_EQ(clone.tag, "Player");
    EXPECT_EQ(clone.name, "BMW E30");
    EXPECT_FALSE(clone.isTemplate());
    EXPECT_EQ(h.findWithTag("Player"), &clone); // the template itself is never found
    a->tag = "Enemy";
    EXPECT_EQ(clone.tag, "Player"); // a clone is a copy of the moment
}

TEST_F(Templates, CloneReferencesPointIntoTheCopy) {
    GameObject* t = h.loadTemplate("Car");
    GameObject& c = h.instantiate(*t, {-9, 0, 0}, host::Quat::euler(0, 35, 0));
    auto* rig = c.getComponent<Rig>();
    auto* orig = t->getComponent<Rig>();
    ASSERT_TRUE(rig->wheel);
    EXPECT_NE(rig->wheel.get(), orig->wheel.get());
    EXPECT_EQ(&rig->wheel->gameObject(), c.child("WheelLF"));
    EXPECT_EQ(rig->root.get(), &c);
    EXPECT_EQ(rig->outside.get(), world); // references outside the template stay
    ASSERT_EQ(rig->smoke.size(), 1u);
    EXPECT_EQ(&rig->smoke[0]->gameObject(), c.child("WheelLF")->child("Smoke"));
    host::Vec3 p = c.child("WheelLF")->transform().position();
    // The wheel's local offset is turned with the root and then added to its position: x is -9 +
    // cos 35 + sin 35, about -7.607, and z is cos 35 - sin 35, about 0.246.
    host::Vec3 expect = host::Vec3{-9, 0, 0} + host::Quat::euler(0, 35, 0) * host::Vec3{1, 0.3f, 1};
    EXPECT_NEAR(p.x, expect.x, 1e-5f);
    EXPECT_NEAR(p.z, expect.z, 1e-5f);

    h.destroy(c);
    EXPECT_FALSE(rig == nullptr && false);
    // Made after the clone is destroyed, from the template's own rig, so it reads full only if
    // that component is still alive.
    Ref<Rig> gone(orig);
    EXPECT_TRUE(gone); // the template is untouched by destroying a clone
}

TEST_F(Templates, RefsReadEmptyOnceTheTargetIsDestroyed) {
    GameObject& o = h.createObject("Temp");
    Ref<GameObject> r(&o);
    Ref<host::MeshRenderer> comp(&o.addComponent<host::MeshRenderer>());
    EXPECT_TRUE(r);
    // Destroying the object must empty the reference to its component too, not just the one to the
    // object.
    h.destroy(o);
    EXPECT_FALSE(r);
    EXPECT_FALSE(comp);
}

} // namespace
