// The host's lifetime, screens, hooks and main loop; objects, input and the UI queries
// have their own files (HostObjects.cpp, HostInput.cpp, HostUi.cpp).
#include "host/Host.h"

#include <algorithm>
#include <cmath>

namespace host {

Host* Host::current_ = nullptr;

Time& time() {
    static Time standalone;
    // One look at the running host: the car physics asks for the step length several
    // times per fixed step.
    Host* running = Host::running();
    return running ? running->time() : standalone;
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
    unbegun_.clear();
    cameras_.clear();
    fixedHooks_.clear();
    frameHooks_.clear();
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

Host* Host::running() {
    return current_;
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
    if (object.transform().parent()) object.transform().setParent(nullptr, true);
    object.kept_ = true;
}

void Host::applyScreenLoad(const std::string& name) {
    auto it = screens_.find(name);
    if (it == screens_.end()) return;
    for (auto& o : objects_)
        if (!o->template_ && !o->destroyed_ && !o->keptInHierarchy()) o->destroyed_ = true;
    anyDestroyed_ = true;
    sceneChanged();
    removeDestroyed();
    pointerTargets_.clear();
    // No object holds values read from the profile now: the store may take up others'.
    profile_->beforeScreenLoad();
    activeScreen_ = name;
    ++screenLoads_;
    building_ = true;
    it->second(*this);
    building_ = false;
    layoutUi();
    flushCreates();
}
// --- Components and hooks ---------------------------------------------------------------

void Host::registerComponent(Component& c) {
    c.registered_ = true;
    c.orderIndex_ = order_.size();
    order_.push_back(&c);
    // Found once here, so the frame loop advances the sound without a cast per component.
    if (auto* a = componentAs<AudioSource>(&c)) audioSources_.emplace_back(a);
    if (auto* cam = componentAs<Camera>(&c)) cameras_.push_back(cam);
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
    joinInOrder(unbegun_, c);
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
    // Waiting for an inactive object: only worth another look once some object was made
    // active or moved.
    if (!dormant_.empty() && dormantWakes_ != wakes_) {
        dormantWakes_ = wakes_;
        std::vector<Ref<Component>> waiting;
        waiting.swap(dormant_);
        for (auto& r : waiting)
            if (Component* c = r.get()) createComponent(*c);
    }
    // Components made by an onBegin join the end of the list and begin in this pass too.
    bool begunAny = false;
    for (size_t i = 0; i < unbegun_.size(); ++i) {
        Component* c = unbegun_[i];
        if (c->begun_ || !c->enabled) continue;
        if (c->owner_->destroyed_ || !c->owner_->activeInHierarchy()) continue;
        c->begun_ = true;
        begunAny = true;
        joinInOrder(fixedHooks_, *c);
        joinInOrder(frameHooks_, *c);
        c->onBegin();
    }
    // The ones still waiting (disabled, or on an inactive object) keep their order.
    if (begunAny) std::erase_if(unbegun_, [](const Component* c) { return c->begun_; });
    --passDepth_;
}

void Host::joinInOrder(std::vector<Component*>& list, Component& c) {
    // Usually at the end; a component that comes late (created, enabled or activated
    // later) goes among those made before and after it.
    if (list.empty() || list.back()->orderIndex_ < c.orderIndex_) {
        list.push_back(&c);
        return;
    }
    auto byOrder = [](const Component* a, const Component* b) { return a->orderIndex_ < b->orderIndex_; };
    list.insert(std::upper_bound(list.begin(), list.end(), &c, byOrder), &c);
}

void Host::fixedPass() {
    // Remember where moving objects were before this step moves them.
    if (interpolatedEpoch_ != sceneEpoch_) {
        interpolatedEpoch_ = sceneEpoch_;
        interpolated_.clear();
        for (auto& o : objects_)
            if (o->interpolate) interpolated_.push_back(o.get());
    }
    for (GameObject* o : interpolated_) o->transform().snapshot();
    time_.beginFixedStep();
    beginPending();
    ++passDepth_;
    // Components made during the pass wait for the next one.
    const size_t n = fixedHooks_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = fixedHooks_[i];
        if (eligible(*c)) {
            c->onFixedStep();
            if (c->noFixedStep_) hookListsStale_ = true;
        }
    }
    --passDepth_;
    time_.endFixedStep();
    if (hookListsStale_) dropHooklessComponents();
    afterPass();
}

void Host::framePass() {
    beginPending();
    ++passDepth_;
    const size_t n = frameHooks_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = frameHooks_[i];
        if (eligible(*c)) {
            c->onFrame();
            if (c->noFrame_) hookListsStale_ = true;
        }
    }
    --passDepth_;
    if (hookListsStale_) dropHooklessComponents();
    afterPass();
}

void Host::dropHooklessComponents() {
    // Only outside a pass: a pass walks these lists by index.
    if (passDepth_ > 0) return;
    hookListsStale_ = false;
    std::erase_if(fixedHooks_, [](const Component* c) { return c->noFixedStep_; });
    std::erase_if(frameHooks_, [](const Component* c) { return c->noFrame_; });
}

void Host::forgetDoomedComponents() {
    auto doomed = [](const Component* c) { return c->owner_->destroyed_; };
    std::erase_if(unbegun_, doomed);
    std::erase_if(cameras_, doomed);
    std::erase_if(fixedHooks_, doomed);
    std::erase_if(frameHooks_, doomed);
}

void Host::startDelayed(Component& owner, float seconds, Callback<void()> routine) {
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

void Host::invoke(const Callback<void()>& fn) {
    ++passDepth_;
    fn();
    --passDepth_;
    afterPass();
}

// --- Main loop ----------------------------------------------------------------------------

void Host::tick(double frameSeconds) {
    if (!(frameSeconds >= 0.0) || !std::isfinite(frameSeconds)) frameSeconds = 0.0;
    ++frames_;
    audio_.takeOneShots(); // none is left from the last frame unless no backend took them
    haptics_.take();       // likewise the vibrations
    routeInput(frameSeconds);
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
    realSeconds_ += frameSeconds;
    ProfileFrame end;
    end.realSeconds = realSeconds_;
    end.screenChanged = screenLoads_ != screenLoadsAtFrameEnd_;
    screenLoadsAtFrameEnd_ = screenLoads_;
    profile_->endFrame(end);
}

void Host::stepOnce() {
    tick(time_.fixedDeltaTime());
}
} // namespace host
