#include "host/Host.h"

#include <algorithm>
#include <cmath>

namespace host {

Host* Host::current_ = nullptr;

Time& time() {
    static Time standalone;
    return Host::exists() ? Host::current().time() : standalone;
}

Host::Host() : previous_(current_) {
    current_ = this;
}

Host::~Host() {
    tearingDown_ = true;
    routines_.clear();
    pointerTargets_.clear();
    awaitingCreate_.clear();
    dormant_.clear();
    // Children before parents is not needed: every object unlinks itself.
    while (!objects_.empty()) objects_.pop_back();
    if (current_ == this) current_ = previous_;
}

Host& Host::current() {
    assert(current_ && "no Host is running");
    return *current_;
}

bool Host::exists() {
    return current_ != nullptr;
}

void Host::setProfile(ProfileStore* store) {
    profile_ = store ? store : &memoryProfile_;
}

// --- Screens -------------------------------------------------------------------------

void Host::registerScreen(std::string name, ScreenBuilder builder) {
    screens_[std::move(name)] = std::move(builder);
}

bool Host::hasScreen(std::string_view name) const {
    return screens_.find(name) != screens_.end();
}

void Host::loadScreen(std::string_view name) {
    if (!hasScreen(name)) {
        log_.write("HOST: no screen named '" + std::string(name) + "'");
        return;
    }
    pendingScreen_ = std::string(name);
    if (passDepth_ == 0 && !building_ && !applyingLoads_) afterPass();
}

void Host::keepAcrossScreens(GameObject& object) {
    // Only a root can be kept; a kept child would lose its parent.
    if (Transform* p = object.transform().parent()) {
        (void)p;
        object.transform().setParent(nullptr, true);
    }
    object.kept_ = true;
}

void Host::applyScreenLoad(const std::string& name) {
    auto it = screens_.find(name);
    if (it == screens_.end()) return;
    for (auto& o : objects_)
        if (!o->template_ && !o->destroyed_ && !o->keptInHierarchy()) o->destroyed_ = true;
    anyDestroyed_ = true;
    removeDestroyed();
    pointerTargets_.clear();
    activeScreen_ = name;
    ++screenLoads_;
    building_ = true;
    it->second(*this);
    building_ = false;
    layoutUi();
    flushCreates();
}

// --- Objects -------------------------------------------------------------------------

GameObject& Host::newObject(std::string name, GameObject* parent, bool asTemplate) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    o.template_ = asTemplate;
    if (parent) o.transform().setParent(&parent->transform(), false);
    return o;
}

GameObject& Host::createObject(std::string name, GameObject* parent) {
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

GameObject& Host::cloneTree(const GameObject& src, GameObject* parent, CloneMap& map) {
    GameObject& o = newObject(src.name, parent, false);
    o.tag = src.tag;
    o.active_ = src.active_;
    o.interpolate = src.interpolate;
    Transform& t = o.transform();
    t.localPosition_ = src.transform().localPosition_;
    t.localRotation_ = src.transform().localRotation_;
    t.localScale_ = src.transform().localScale_;
    t.snapshot();
    map.add(&src, &o);
    for (auto& c : src.components_) {
        auto copy = c->clone();
        copy->created_ = copy->begun_ = copy->registered_ = false;
        map.add(c.get(), copy.get());
        o.attach(std::move(copy));
    }
    // Copy the child list first: attaching clones never touches the source, but be safe.
    std::vector<Transform*> kids = src.transform().children();
    for (Transform* k : kids) cloneTree(k->gameObject(), &o, map);
    return o;
}

GameObject& Host::instantiate(const GameObject& original, Vec3 position, Quat rotation) {
    CloneMap map;
    ++cloneDepth_;
    GameObject& root = cloneTree(original, nullptr, map);
    root.transform().setLocalPosition(position);
    root.transform().setLocalRotation(rotation);
    root.transform().snapshot();
    for (Transform* k : root.transform().children()) k->snapshot();
    for (auto& c : root.components_) c->remapRefs(map);
    std::vector<Transform*> stack(root.transform().children().begin(), root.transform().children().end());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        for (auto& c : t->gameObject().components_) c->remapRefs(map);
        stack.insert(stack.end(), t->children().begin(), t->children().end());
    }
    --cloneDepth_;
    if (!building_ && cloneDepth_ == 0) flushCreates();
    return root;
}

GameObject& Host::instantiate(const GameObject& original, GameObject* parent) {
    Vec3 pos = original.transform().position();
    Quat rot = original.transform().rotation();
    ++cloneDepth_;
    GameObject& root = instantiate(original, pos, rot);
    if (parent) root.transform().setParent(&parent->transform(), true);
    if (auto* r = root.getComponent<UiRect>()) r->syncFromTransform();
    --cloneDepth_;
    if (!building_ && cloneDepth_ == 0) flushCreates();
    return root;
}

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
    if (passDepth_ == 0 && !building_) removeDestroyed();
}

void Host::removeDestroyed() {
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    std::vector<std::unique_ptr<GameObject>> doomed;
    for (auto& o : objects_)
        if (o->destroyed_) doomed.push_back(std::move(o));
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    doomed.clear();
    // Compact the hook order; indices follow.
    size_t w = 0;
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

GameObject* Host::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->template_ && !o->destroyed_ && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Host::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->template_ && !o->destroyed_ && o->tag == tag && o->activeInHierarchy())
            out.push_back(o.get());
    return out;
}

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

// --- Components and hooks ---------------------------------------------------------------

void Host::registerComponent(Component& c) {
    c.registered_ = true;
    c.orderIndex_ = order_.size();
    order_.push_back(&c);
    // Found once here, so the frame loop advances the sound without a cast per component.
    if (auto* a = dynamic_cast<AudioSource*>(&c)) audioSources_.emplace_back(a);
    awaitingCreate_.emplace_back(&c);
    if (!building_ && cloneDepth_ == 0) flushCreates();
}

void Host::unregisterComponent(Component& c) {
    if (tearingDown_) return;
    if (c.orderIndex_ < order_.size() && order_[c.orderIndex_] == &c) order_[c.orderIndex_] = nullptr;
    anyDestroyed_ = true;
}

bool Host::eligible(const Component& c) const {
    return c.created_ && c.begun_ && c.enabled && !c.owner_->destroyed_ && c.owner_->activeInHierarchy();
}

void Host::createComponent(Component& c) {
    if (c.created_ || c.owner_->destroyed_) return;
    if (!c.owner_->activeInHierarchy()) {
        dormant_.emplace_back(&c);
        return;
    }
    c.created_ = true;
    c.onCreate();
}

void Host::flushCreates() {
    if (awaitingCreate_.empty()) return;
    // Take this batch: components cloned inside these onCreate hooks form their own
    // batch and are created at once, before the rest of this one.
    std::vector<Ref<Component>> batch;
    batch.swap(awaitingCreate_);
    ++passDepth_;
    for (auto& r : batch)
        if (Component* c = r.get()) createComponent(*c);
    --passDepth_;
    afterPass();
}

void Host::beginPending() {
    ++passDepth_;
    if (!dormant_.empty()) {
        std::vector<Ref<Component>> waiting;
        waiting.swap(dormant_);
        for (auto& r : waiting)
            if (Component* c = r.get()) createComponent(*c);
    }
    for (size_t i = 0; i < order_.size(); ++i) {
        Component* c = order_[i];
        if (!c || c->begun_ || !c->created_ || !c->enabled) continue;
        if (c->owner_->destroyed_ || !c->owner_->activeInHierarchy()) continue;
        c->begun_ = true;
        c->onBegin();
    }
    --passDepth_;
}

void Host::fixedPass() {
    // Remember where moving objects were before this step moves them.
    for (auto& o : objects_)
        if (o->interpolate) o->transform().snapshot();
    time_.beginFixedStep();
    beginPending();
    ++passDepth_;
    size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = order_[i];
        if (c && !c->noFixedStep_ && eligible(*c)) c->onFixedStep();
    }
    --passDepth_;
    time_.endFixedStep();
    afterPass();
}

void Host::framePass() {
    beginPending();
    ++passDepth_;
    size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = order_[i];
        if (c && !c->noFrame_ && eligible(*c)) c->onFrame();
    }
    --passDepth_;
    afterPass();
}

void Host::startDelayed(Component& owner, float seconds, std::function<void()> routine) {
    routines_.push_back({Ref<Component>(&owner), double(time_.time()) + double(seconds), std::move(routine)});
}

void Host::runRoutines() {
    if (routines_.empty()) return;
    double now = time_.time();
    ++passDepth_;
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        Routine& r = routines_[i];
        if (!r.fn || !r.owner || r.owner->gameObject().isDestroyed()) {
            r.fn = nullptr;
            continue;
        }
        if (now >= r.due) {
            auto fn = std::move(r.fn);
            r.fn = nullptr;
            fn();
        }
    }
    routines_.erase(
        std::remove_if(routines_.begin(), routines_.end(), [](const Routine& r) { return !r.fn; }),
        routines_.end());
    --passDepth_;
    afterPass();
}

void Host::afterPass() {
    if (passDepth_ > 0 || applyingLoads_) return;
    removeDestroyed();
    applyingLoads_ = true;
    for (int guard = 0; !pendingScreen_.empty() && guard < 32; ++guard) {
        std::string name = std::move(pendingScreen_);
        pendingScreen_.clear();
        applyScreenLoad(name);
        removeDestroyed();
    }
    applyingLoads_ = false;
}

void Host::invoke(const std::function<void()>& fn) {
    ++passDepth_;
    fn();
    --passDepth_;
    afterPass();
}

// --- Main loop ----------------------------------------------------------------------------

void Host::tick(double frameSeconds) {
    if (!(frameSeconds >= 0.0) || !std::isfinite(frameSeconds)) frameSeconds = 0.0;
    ++frames_;
    routeInput();
    accumulator_ += frameSeconds;
    const double dt = time_.fixedDeltaTime();
    int steps = 0;
    while (accumulator_ >= dt && steps < maxFixedStepsPerFrame) {
        accumulator_ -= dt;
        ++steps;
        fixedPass();
    }
    if (accumulator_ >= dt) accumulator_ = std::fmod(accumulator_, dt); // a stall is dropped
    time_.setFrame(static_cast<float>(frameSeconds), accumulator_);
    framePass();
    for (size_t i = 0, n = audioSources_.size(); i < n; ++i)
        if (AudioSource* a = audioSources_[i].get(); a && a->enabled) a->advance(frameSeconds);
    runRoutines();
    profile_->endFrame();
}

void Host::stepOnce() {
    tick(time_.fixedDeltaTime());
}

// --- Input ----------------------------------------------------------------------------------

void Host::sendPointer(GameObject& obj, bool down) {
    std::vector<Ref<Component>> comps;
    for (auto& c : obj.components_) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.get())
            if (c->created_ && c->enabled && !obj.destroyed_) down ? c->onPointerDown() : c->onPointerUp();
}

void Host::pointerDown(int id, Vec2 pixels) {
    Vec2 canvas = pixels * (1.0f / screen_.uiScale());
    PointerTarget t{id, nullptr, nullptr};
    if (GameObject* hit = uiHitTest(canvas)) {
        t.object = hit;
        for (Transform* p = &hit->transform(); p; p = p->parent())
            if (auto* b = p->gameObject().getComponent<Button>()) {
                if (b->interactable && b->enabled) {
                    t.button = b;
                    b->press();
                }
                break;
            }
    } else if (GameObject* picked = pick(pixels)) {
        t.object = picked;
    }
    if (GameObject* o = t.object.get()) sendPointer(*o, true);
    if (t.object) pointerTargets_.push_back(std::move(t));
}

void Host::pointerUp(int id, Vec2 pixels) {
    Vec2 canvas = pixels * (1.0f / screen_.uiScale());
    for (size_t i = 0; i < pointerTargets_.size(); ++i) {
        if (pointerTargets_[i].id != id) continue;
        PointerTarget t = std::move(pointerTargets_[i]);
        pointerTargets_.erase(pointerTargets_.begin() + static_cast<long>(i));
        if (Button* b = t.button.get()) {
            auto* r = b->gameObject().getComponent<UiRect>();
            b->release(r && r->contains(canvas) && id != -3);
        }
        if (GameObject* o = t.object.get()) sendPointer(*o, false);
        return;
    }
}

void Host::routeInput() {
    ++passDepth_;
    auto events = std::move(input_.events_);
    input_.events_.clear();
    for (const Input::Event& e : events) {
        auto live = std::find_if(input_.live_.begin(), input_.live_.end(),
                                 [&](const Input::Live& l) { return l.id == e.id; });
        switch (e.kind) {
        case Input::Event::TouchDown:
            if (live != input_.live_.end()) break; // a repeated down for a held finger
            input_.live_.push_back({e.id, e.position, e.position, true, false, false});
            if (input_.pointerTouch_ == -2 && !input_.pointerHeld_) {
                input_.pointerTouch_ = e.id;
                input_.pointer_ = e.position;
                input_.pointerHeld_ = true;
            }
            pointerDown(e.id, e.position);
            break;
        case Input::Event::TouchMove:
            if (live == input_.live_.end()) break;
            live->position = e.position;
            if (input_.pointerTouch_ == e.id) input_.pointer_ = e.position;
            break;
        case Input::Event::TouchUp:
        case Input::Event::TouchCancel: {
            if (live == input_.live_.end()) break;
            bool cancel = e.kind == Input::Event::TouchCancel;
            if (!cancel) live->position = e.position;
            (cancel ? live->canceled : live->ended) = true;
            if (input_.pointerTouch_ == e.id) {
                input_.pointerTouch_ = -2;
                input_.pointerHeld_ = false;
                if (!cancel) input_.pointer_ = e.position;
            }
            // A cancelled touch releases its button without a tap.
            if (cancel) {
                for (auto& t : pointerTargets_)
                    if (t.id == e.id) t.id = -3;
                pointerUp(-3, live->position);
            } else {
                pointerUp(e.id, e.position);
            }
            break;
        }
        case Input::Event::PointerDown:
            input_.pointer_ = e.position;
            input_.pointerHeld_ = true;
            pointerDown(-1, e.position);
            break;
        case Input::Event::PointerMove:
            input_.pointer_ = e.position;
            break;
        case Input::Event::PointerUp:
            input_.pointer_ = e.position;
            input_.pointerHeld_ = false;
            pointerUp(-1, e.position);
            break;
        }
    }
    // This frame's touches; ended ones show once more with their phase, then go.
    input_.touches_.clear();
    for (auto& l : input_.live_) {
        Touch t;
        t.id = l.id;
        t.position = l.position;
        t.deltaPosition = l.began ? Vec2{} : l.position - l.lastFrame;
        if (l.canceled)
            t.phase = TouchPhase::Canceled;
        else if (l.ended)
            t.phase = TouchPhase::Ended;
        else if (l.began)
            t.phase = TouchPhase::Began;
        else
            t.phase = (t.deltaPosition == Vec2{}) ? TouchPhase::Stationary : TouchPhase::Moved;
        input_.touches_.push_back(t);
        l.lastFrame = l.position;
        l.began = false;
    }
    input_.live_.erase(std::remove_if(input_.live_.begin(), input_.live_.end(),
                                      [](const Input::Live& l) { return l.ended || l.canceled; }),
                       input_.live_.end());
    --passDepth_;
    afterPass();
}

// --- Rendering and UI queries ---------------------------------------------------------------

Camera* Host::mainCamera() const {
    for (auto& o : objects_) {
        if (o->template_ || o->destroyed_ || o->tag != "MainCamera" || !o->activeInHierarchy()) continue;
        if (auto* c = o->getComponent<Camera>(); c && c->enabled) return c;
    }
    return renderCamera();
}

Camera* Host::renderCamera() const {
    Camera* best = nullptr;
    for (Component* c : order_) {
        auto* cam = dynamic_cast<Camera*>(c);
        if (!cam || !cam->enabled || cam->gameObject().destroyed_ || !cam->gameObject().activeInHierarchy())
            continue;
        if (!best || cam->depth >= best->depth) best = cam;
    }
    return best;
}

void Host::setScreenSize(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return;
    if (screen_.pixelWidth == pixelWidth && screen_.pixelHeight == pixelHeight) return;
    screen_.pixelWidth = pixelWidth;
    screen_.pixelHeight = pixelHeight;
    layoutUi();
}

std::vector<GameObject*> Host::uiDrawOrder() const {
    std::vector<GameObject*> out;
    std::vector<GameObject*> stack;
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        GameObject* o = it->get();
        if (o->template_ || o->destroyed_ || o->transform().parent()) continue;
        if (o->getComponent<UiRect>()) stack.push_back(o);
    }
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        out.push_back(o);
        auto& kids = o->transform().children();
        for (auto k = kids.rbegin(); k != kids.rend(); ++k) {
            GameObject& g = (*k)->gameObject();
            if (!g.destroyed_ && g.getComponent<UiRect>()) stack.push_back(&g);
        }
    }
    return out;
}

void Host::layoutUi() {
    for (GameObject* o : uiDrawOrder())
        if (auto* r = o->getComponent<UiRect>()) r->layout();
}

GameObject* Host::uiHitTest(Vec2 canvasPoint) const {
    auto order = uiDrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* o = *it;
        if (!o->activeInHierarchy()) continue;
        auto* img = o->getComponent<Image>();
        auto* btn = o->getComponent<Button>();
        bool catches = (img && img->enabled && img->raycastTarget) || (btn && btn->enabled);
        if (!catches) continue;
        if (o->getComponent<UiRect>()->contains(canvasPoint)) return o;
    }
    return nullptr;
}

GameObject* Host::pick(Vec2 pixels) const {
    Camera* cam = mainCamera();
    if (!cam) return nullptr;
    Vec3 origin, dir;
    cam->screenPointToRay(pixels, origin, dir);
    GameObject* best = nullptr;
    float bestT = 0;
    for (Component* c : order_) {
        auto* col = dynamic_cast<Collider*>(c);
        if (!col || !col->enabled || col->gameObject().destroyed_ || !col->gameObject().activeInHierarchy())
            continue;
        float t = col->raycast(origin, dir);
        if (t >= 0 && (!best || t < bestT)) {
            best = &col->gameObject();
            bestT = t;
        }
    }
    return best;
}

// --- Resources ------------------------------------------------------------------------------

void Host::registerTemplate(std::string name, TemplateBuilder builder) {
    templateBuilders_[std::move(name)] = std::move(builder);
}

bool Host::hasTemplate(std::string_view name) const {
    return templateBuilders_.find(name) != templateBuilders_.end();
}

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

std::shared_ptr<const Picture> Host::loadPicture(std::string_view name) {
    if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
    auto b = pictureBuilders_.find(name);
    if (b == pictureBuilders_.end()) return nullptr;
    auto pic = b->second();
    pictures_.emplace(std::string(name), pic);
    return pic;
}

} // namespace host
