// A scene object: name, tag, active state, a transform and the components it owns.
// Objects are owned by the Host; create them with Host::createObject or clone them
// with Host::instantiate, and remove them with Host::destroy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "host/Component.h"
#include "host/Ref.h"
#include "host/Tag.h"
#include "host/Transform.h"

namespace host {

class Host;

class GameObject final : public Object {
public:
    GameObject(Host& host, std::string name);
    ~GameObject() override;

    std::string name;
    Tag tag;

    Host& host() const { return *host_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return active_; }
    /// Active, and every ancestor active too. Inactive objects get no hooks and are
    /// not found by tag.
    bool activeInHierarchy() const;
    void setActive(bool active);

    /// True for a loaded template (and its children): a resource, never part of a screen.
    bool isTemplate() const { return template_; }
    /// True once destroyed and waiting to be removed at the end of the pass.
    bool isDestroyed() const { return destroyed_; }
    /// Renderer hint: draw between the last two fixed steps' placements. The host reads
    /// it when the scene changes (an object made or destroyed, activated or moved under
    /// another parent): set it as the object is made.
    bool interpolate = false;

    /// Adds a component; it gets its hooks from the next pass (onCreate at once when
    /// outside a screen build, see Host.h).
    template <class T, class... Args> T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    /// The first component of type T (or derived from it), or nullptr.
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (T* p = componentAs<T>(c.get())) return p;
        return nullptr;
    }
    template <class T> T* getComponentInChildren() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Kept across screen loads (itself or an ancestor).
    bool keptInHierarchy() const;
    /// Child by name (direct children only), or nullptr.
    GameObject* child(std::string_view childName) const;

private:
    friend class Host;
    void attach(std::unique_ptr<Component> c);
    Host* host_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool template_ = false;
    bool destroyed_ = false;
    bool kept_ = false;
    // activeInHierarchy as of the host's hierarchy epoch activeEpoch_ (0: never asked).
    mutable bool activeCached_ = false;
    mutable std::uint64_t activeEpoch_ = 0;
};

template <class T> T* GameObject::getComponentInChildren() const {
    if (auto* p = getComponent<T>()) return p;
    for (Transform* t : transform_.children())
        if (auto* p = t->gameObject().getComponentInChildren<T>()) return p;
    return nullptr;
}

} // namespace host
