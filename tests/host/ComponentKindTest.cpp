// componentAs finds a component by its class or any base without run-time type
// information: it must give what a dynamic_cast gives, for every class and base.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/Host.h"

namespace {

// An abstract base a lower folder would define (answers isKind for itself).
class Display : public host::Component {
public:
    using KindOf = Display;
    bool isKind(const void* kind) const override {
        return kind == &host::kComponentType<Display> || Component::isKind(kind);
    }
    virtual int value() const = 0;
};
class Gauge : public host::ComponentOf<Gauge, Display> {
public:
    int value() const override { return 1; }
};
class Plain : public host::ComponentOf<Plain> {};
// A concrete class on a concrete one.
class Special final : public host::ComponentOf<Special, Plain> {};
class Lone final : public host::ComponentOf<Lone> {};

template <class T> bool agrees(host::Component& c) {
    return host::componentAs<T>(&c) == dynamic_cast<T*>(&c);
}

TEST(ComponentKind, GivesWhatACastGivesForEveryClassAndBase) {
    std::vector<std::unique_ptr<host::Component>> all;
    all.push_back(std::make_unique<Gauge>());
    all.push_back(std::make_unique<Plain>());
    all.push_back(std::make_unique<Special>());
    all.push_back(std::make_unique<Lone>());
    for (auto& c : all) {
        EXPECT_TRUE(agrees<host::Component>(*c));
        EXPECT_TRUE(agrees<Display>(*c));
        EXPECT_TRUE(agrees<Gauge>(*c));
        EXPECT_TRUE(agrees<Plain>(*c));
        EXPECT_TRUE(agrees<Special>(*c));
        EXPECT_TRUE(agrees<Lone>(*c));
        // The host's own classes, final or not, answer the same.
        EXPECT_TRUE(agrees<host::Collider>(*c));
        EXPECT_TRUE(agrees<host::Camera>(*c));
    }
    // And the clones keep their class.
    for (auto& c : all) {
        auto copy = c->clone();
        EXPECT_EQ(host::componentAs<Plain>(copy.get()) != nullptr,
                  host::componentAs<Plain>(c.get()) != nullptr);
        EXPECT_EQ(host::componentAs<Display>(copy.get()) != nullptr,
                  host::componentAs<Display>(c.get()) != nullptr);
    }
}

TEST(ComponentKind, AnObjectFindsItsComponentsByBase) {
    host::Host h;
    h.registerScreen("S", [](host::Host& hh) {
        auto& o = hh.createObject("O");
        o.addComponent<Special>();
        o.addComponent<Gauge>();
    });
    h.loadScreen("S");
    host::GameObject& o = *h.find("O");
    ASSERT_NE(o.getComponent<Plain>(), nullptr);
    EXPECT_NE(o.getComponent<Special>(), nullptr);
    ASSERT_NE(o.getComponent<Display>(), nullptr);
    EXPECT_EQ(o.getComponent<Display>()->value(), 1);
    EXPECT_EQ(o.getComponent<Lone>(), nullptr);
    EXPECT_EQ(h.componentsOf<Plain>().size(), 1u);
}

} // namespace
