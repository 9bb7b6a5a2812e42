// The host's objects: creating, cloning (with references repointed into the copy),
// destroying and finding scene objects, and the templates and pictures they are made from.
#include "host/Host.h"

#include <algorithm>

namespace host {

// Appends to objects_, so the list stays in creation order, the order the searches below walk.
// Each object sits behind its own unique_ptr, so the returned reference stays good while the
// vector grows.
GameObject& Host::newObject(std::string name, GameObject* parent, bool asTemplate) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    o.template_ = asTemplate;
    sceneChanged();
    if (parent) o.transform().setParent(&parent->transform(), false);
    return o;
}

GameObject& Host::createObject(std::string name, GameObject* parent) {
    // A child made under a template becomes a template too, so the searches below, which skip
    // template_, pass over the whole tree a builder makes.
    return newObject(std::move(name), parent, parent && parent->template_);
}

GameObject& Host::createUiObject(std::string name, GameObject* parent, Vec2 anchor, Vec2 anchoredPosition,
                                 Vec2 size, Vec2 pivot) {
    GameObject& o = createObject(std::move(name), parent);
    auto& r = o.addComponent<UiRect>();
    r.anchor = anchor;
    r.pivot = pivot;
    r.setSize(size);
    r.setAnchoredPosition(anchoredPosition);
    return o;
}

// Copies one object with its components, then calls itself for the children. The copy is never a
// template, even when the source is. References inside the copied components are not repointed
// here; instantiate does that once the map is complete.
GameObject& Host::cloneTree(const GameObject& src, GameObject* parent, CloneMap& map) {
    GameObject& o = newObject(src.name, parent, false);
    o.tag = src.tag;
    o.active_ = src.active_;
    // The active flag was written straight to its field after newObject had announced the change,
    // so the change is announced again.
    sceneChanged();
    o.interpolate = src.interpolate;
    Transform& t = o.transform();
    t.localPosition_ = src.transform().localPosition_;
    t.localRotation_ = src.transform().localRotation_;
    t.localScale_ = src.transform().localScale_;
    // Called once, after all three local fields have been written directly.
    t.moved();
    t.snapshot();
    map.add(&src, &o);
    for (auto& c : src.components_) {
        auto copy = c->clone();
        // The copy starts its own life: whatever stage the source component had reached must not
        // count for the clone.
        copy->created_ = copy->begun_ = copy->registered_ = false;
        map.add(c.get(), copy.get());
        o.attach(std::move(copy));
    }
    // Copy the child list first: attaching clones never touches the source, but be safe.
    std::vector<Transform*> kids = src.transform().children();
    for (Transform* k : kids) cloneTree(k->gameObject(), &o, map);
    return o;
}

// Works in two passes: the whole tree is cloned first and only then are references remapped,
// because a component may refer to an object that is cloned after it.
GameObject& Host::instantiate(const GameObject& original, Vec3 position, Quat rotation) {
    CloneMap map;
    ++cloneDepth_;
    GameObject& root = cloneTree(original, nullptr, map);
    root.transform().setLocalPosition(position);
    root.transform().setLocalRotation(rotation);
    root.transform().snapshot();
    for (Transform* k : root.transform().children()) k->snapshot();
    for (auto& c : root.components_) c->remapRefs(map);
    // Walks the descendants with an explicit stack; the root's own components were remapped just
    // above.
    std::vector<Transform*> stack(root.transform().children().begin(), root.transform().children().end());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        for (auto& c : t->gameObject().components_) c->remapRefs(map);
        stack.insert(stack.end(), t->children().begin(), t->children().end());
    }
    --cloneDepth_;
    // Only the outermost call flushes. Through the parent overload the depth goes 1, 2, 1, 0, so
    // creation waits until the clone has its parent.
    if (!building_ && cloneDepth_ == 0) flushCreates();
    return root;
}

// Clones at the original's pose while the copy has no parent, then attaches it.
GameObject& Host::instantiate(const GameObject& original, GameObject* parent) {
    Vec3 pos = original.transform().position();
    Quat rot = original.transform().rotation();
    ++cloneDepth_;
    GameObject& root = instantiate(original, pos, rot);
    if (parent) root.transform().setParent(&parent->transform(), true);
    // Done after the parenting, so the rectangle reads the transform's final values.
    if (auto* r = root.getComponent<UiRect>()) r->syncFromTransform();
    --cloneDepth_;
    if (!building_ && cloneDepth_ == 0) flushCreates();
    return root;
}

// Marks the object and its whole subtree. The objects are freed at once only outside a pass and
// outside building; otherwise they stay in objects_, flagged, until removeDestroyed runs. A second
// call on the same object does nothing.
void Host::destroy(GameObject& object) {
    if (object.destroyed_) return;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyed_ = true;
        for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
    }
    anyDestroyed_ = true;
    sceneChanged();
    if (passDepth_ == 0 && !building_) removeDestroyed();
}

void Host::removeDestroyed() {
    if (!anyDestroyed_) return;
    // Cleared before the work, so a destroy() made during the teardown raises it again.
    anyDestroyed_ = false;
    sceneChanged(); // lists kept of the scene's objects must not keep these
    std::vector<std::unique_ptr<GameObject>> doomed;
    for (auto& o : objects_)
        if (o->destroyed_) doomed.push_back(std::move(o));
    // Moving the doomed objects out left null entries; remove() closes the gaps and keeps the
    // survivors in order.
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    forgetDoomedComponents(); // while their objects can still be asked
    doomed.clear();
    // Compact the hook order; indices follow.
    size_t w = 0;
    // For example A, null, B, null, C becomes A, B, C with indices 0, 1, 2. w never passes r, so
    // no unread entry is overwritten.
    for (size_t r = 0; r < order_.size(); ++r)
        if (order_[r]) {
            order_[w] = order_[r];
            order_[w]->orderIndex_ = w;
            ++w;
        }
    order_.resize(w);
    audioSources_.erase(std::remove_if(audioSources_.begin(), audioSources_.end(),
                                       [](const Ref<AudioSource>& a) { return !a; }),
                        audioSources_.end());
    routines_.erase(
        std::remove_if(routines_.begin(), routines_.end(), [](const Routine& r) { return !r.owner; }),
        routines_.end());
}

// Returns the first active match in creation order. An answer is kept per tag and holds only while
// both the scene epoch and the tag change count are unchanged; "nothing found" is kept as well.
GameObject* Host::findWithTag(std::string_view tag) const {
    const std::uint64_t tagChanges = Tag::changes();
    auto kept = std::find_if(tagAnswers_.begin(), tagAnswers_.end(),
                             [&](const TagAnswer& a) { return a.tag == tag; });
    if (kept != tagAnswers_.end() && kept->sceneEpoch == sceneEpoch_ && kept->tagChanges == tagChanges)
        return kept->object;
    GameObject* found = nullptr;
    for (auto& o : objects_)
        if (!o->template_ && !o->destroyed_ && o->tag == tag && o->activeInHierarchy()) {
            found = o.get();
            break;
        }
    // A stale entry is refilled in place, so a tag has one entry at most. The zeros inserted for a
    // new one are overwritten below.
    if (kept == tagAnswers_.end()) {
        if (tagAnswers_.size() >= 32) tagAnswers_.clear(); // the game asks for a handful of tags
        kept = tagAnswers_.insert(tagAnswers_.end(), {std::string(tag), nullptr, 0, 0});
    }
    kept->object = found;
    kept->sceneEpoch = sceneEpoch_;
    kept->tagChanges = tagChanges;
    return found;
}

std::vector<GameObject*> Host::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->template_ && !o->destroyed_ && o->tag == tag && o->activeInHierarchy())
            out.push_back(o.get());
    return out;
}

// Unlike findWithTag, this also finds inactive objects.
GameObject* Host::find(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->template_ && !o->destroyed_ && o->name == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> Host::sceneObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->template_ && !o->destroyed_) out.push_back(o.get());
    return out;
}
// --- Templates and pictures ------------------------------------------------------------------------------

void Host::registerTemplate(std::string name, TemplateBuilder builder) {
    templateBuilders_[std::move(name)] = std::move(builder);
}

bool Host::hasTemplate(std::string_view name) const {
    return templateBuilders_.find(name) != templateBuilders_.end();
}

// Builds the template on first request and hands out the same object afterwards, so registering a
// new builder later does not change one already loaded. Null means no builder has that name.
GameObject* Host::loadTemplate(std::string_view name) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    auto b = templateBuilders_.find(name);
    if (b == templateBuilders_.end()) return nullptr;
    GameObject& root = newObject(std::string(name), nullptr, true);
    b->second(*this, root);
    templates_.emplace(std::string(name), &root);
    return &root;
}

void Host::registerPicture(std::string name, PictureBuilder builder) {
    pictureBuilders_[std::move(name)] = std::move(builder);
}

// Built once and then shared by all callers. An unknown name gives null and is not remembered, so
// it can still be registered later.
std::shared_ptr<const Picture> Host::loadPicture(std::string_view name) {
    if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
    auto b = pictureBuilders_.find(name);
    if (b == pictureBuilders_.end()) return nullptr;
    auto pic = b->second();
    pictures_.emplace(std::string(name), pic);
    return pic;
}
} // namespace host
