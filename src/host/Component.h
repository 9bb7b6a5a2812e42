// Components: behaviour attached to a scene object, driven by the host's hooks.
//
// Hook order (the race screens rely on it):
//  * Loading a screen builds all of the screen's own objects first, then runs their
//    onCreate in the order the builder created them.
//  * An object created or cloned inside a hook (or outside any screen build) gets its
//    onCreate at once and comes after the existing components in creation order.
//  * onBegin runs once per component, before its first fixed step or frame, and in
//    creation order; so a screen's own components begin (and step) before the cars
//    its placements clone in their onCreate.
//  * onFixedStep and onFrame go through components in creation order.
//  * onPointerDown / onPointerUp reach the components of the object the pointer went
//    down on (a UI element or a pickable object); the up goes to the same object.
//  * Objects that are inactive (themselves or an ancestor) and disabled components get
//    no hooks; onCreate waits until the object is first active.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "host/Callback.h"
#include "host/Ref.h"

namespace host {

class GameObject;
class Host;
class CloneMap;

/// One byte per component class; its address names the class.
template <class T> inline constexpr char kComponentType = 0;

class Component : public Object {
public:
    /// The class componentAs asks isKind about (each class that isKind answers for
    /// names itself here).
    using KindOf = Component;
    Component() = default;
    Component(const Component& o) : Object(o), enabled(o.enabled) {}
    ~Component() override;

    virtual void onCreate() {}
    virtual void onBegin() {}
    // The empty defaults note that the component has no such hook, so the host skips
    // it in later passes (most components use one of the two, many neither).
    virtual void onFixedStep() { noFixedStep_ = true; }
    virtual void onFrame() { noFrame_ = true; }
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}

    /// Disabled components get no hooks (onCreate excepted).
    bool enabled = true;

    GameObject& gameObject() const { return *owner_; }
    Host& host() const;

    /// Runs `routine` once `seconds` of game clock have passed; cancelled when this
    /// component is destroyed (with its screen, for instance).
    void startDelayed(float seconds, Callback<void()> routine);

    /// Deep copy for cloning; implemented by ComponentOf<T>.
    virtual std::unique_ptr<Component> clone() const = 0;
    /// An address unique to the component's own class (ComponentOf<T> gives
    /// &kComponentType<T>), for finding a final class without a cast.
    virtual const void* exactType() const { return nullptr; }
    /// Whether the component is of the class whose kComponentType address is `kind`,
    /// or derives from it: the cast of componentAs without run-time type information
    /// (the browser build has none; its type names alone were 18 KB).
    virtual bool isKind(const void* kind) const { return kind == &kComponentType<Component>; }
    /// After a clone: repoint references to objects of the original hierarchy into the copy.
    virtual void remapRefs(const CloneMap&) {}

    bool hasBegun() const { return begun_; }

private:
    friend class Host;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    bool created_ = false;
    bool begun_ = false;
    bool registered_ = false;
    bool noFixedStep_ = false;
    bool noFrame_ = false;
    size_t orderIndex_ = 0;
};

/// Base for concrete components: gives them clone() through their copy constructor.
/// `Base` is Component, or an abstract component class that a lower folder defines and
/// the concrete component implements (so the lower folder can hold a Ref to it).

template <class Derived, class Base = Component> class ComponentOf : public Base {
public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    const void* exactType() const override { return &kComponentType<Derived>; }
    bool isKind(const void* kind) const override {
        return kind == &kComponentType<Derived> || Base::isKind(kind);
    }
    using KindOf = Derived;
};

/// `c` as a T, or nullptr. A final class is known by its type's address; any other by
/// asking the component whether it is one (isKind), which only a class that answers for
/// itself can be asked about.
template <class T> T* componentAs(Component* c) {
    static_assert(std::is_base_of_v<Component, T>);
    if constexpr (std::is_final_v<T>) {
        return c->exactType() == &kComponentType<T> ? static_cast<T*>(c) : nullptr;
    } else {
        static_assert(std::is_same_v<typename T::KindOf, T>,
                      "componentAs<T> needs T to answer isKind for itself (ComponentOf<T> does)");
        return c->isKind(&kComponentType<T>) ? static_cast<T*>(c) : nullptr;
    }
}

/// Maps the objects and components of a cloned hierarchy to their copies.
class CloneMap {
public:
    void add(const Object* from, Object* to) { pairs_.push_back({from, to}); }
    Object* find(const Object* from) const {
        for (auto& p : pairs_)
            if (p.first == from) return p.second;
        return nullptr;
    }
    /// Repoints `ref` into the copy when it points into the original; leaves it otherwise.
    template <class T> void operator()(Ref<T>& ref) const {
        if (T* p = ref.get())
            if (Object* q = find(p)) ref = Ref<T>(static_cast<T*>(q));
    }
    template <class T> void operator()(std::vector<Ref<T>>& refs) const {
        for (auto& r : refs) (*this)(r);
    }

private:
    std::vector<std::pair<const Object*, Object*>> pairs_;
};

/// A handler bound to a component's method (its own or a base class's) that does
/// nothing once the component is gone.
template <class T, class M> Callback<void()> bind(T& target, void (M::*method)()) {
    static_assert(std::is_base_of_v<M, T>, "the method must belong to the target's class");
    Ref<T> ref(&target);
    return [ref, method]() {
        if (T* p = ref.get()) (p->*method)();
    };
}

} // namespace host
