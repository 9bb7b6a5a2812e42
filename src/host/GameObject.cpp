#include "host/GameObject.h"

#include <algorithm>

#include "host/Host.h"

namespace host {

GameObject::GameObject(Host& host, std::string objectName)
    : name(std::move(objectName)), host_(&host), transform_(*this) {}

GameObject::~GameObject() {
    // Components first: they may look at their object while going.
    while (!components_.empty()) components_.pop_back();
    if (Transform* p = transform_.parent_) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &transform_), sib.end());
    }
    for (Transform* c : transform_.children_) {
        c->parent_ = nullptr;
        c->moved();
    }
    // Children left without their parent are roots now.
    if (transform_.parent_ || !transform_.children_.empty()) host_->objectMayHaveWoken();
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (active)
        host_->objectMayHaveWoken();
    else
        host_->sceneChanged();
}

bool GameObject::activeInHierarchy() const {
    // Asked for every component in every pass; the walk up the parents is redone only
    // after some object's active state or parent changed.
    const std::uint64_t epoch = host_->sceneEpoch();
    if (activeEpoch_ == epoch) return activeCached_;
    bool active = true;
    for (const Transform* t = &transform_; t && active; t = t->parent()) active = t->gameObject().active_;
    activeCached_ = active;
    activeEpoch_ = epoch;
    return active;
}

bool GameObject::keptInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (t->gameObject().kept_) return true;
    return false;
}

GameObject* GameObject::child(std::string_view childName) const {
    for (Transform* t : transform_.children())
        if (t->gameObject().name == childName) return &t->gameObject();
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (!template_) host_->registerComponent(ref);
}

Component::~Component() {
    if (registered_ && owner_) owner_->host().unregisterComponent(*this);
}

Host& Component::host() const {
    return owner_->host();
}

void Component::startDelayed(float seconds, Callback<void()> routine) {
    host().startDelayed(*this, seconds, std::move(routine));
}

} // namespace host
