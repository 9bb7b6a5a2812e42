// The host's input routing: the platform's raw touch and pointer events become the
// frame's touches, and presses reach the UI button or pickable object under them;
// keys' actions reach the buttons that answer them.
#include "host/Host.h"

#include <algorithm>
#include <cmath>

namespace host {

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

void Host::pointerUp(int id, Vec2 pixels, bool cancelled) {
    Vec2 canvas = pixels * (1.0f / screen_.uiScale());
    for (size_t i = 0; i < pointerTargets_.size(); ++i) {
        if (pointerTargets_[i].id != id) continue;
        PointerTarget t = std::move(pointerTargets_[i]);
        pointerTargets_.erase(pointerTargets_.begin() + static_cast<long>(i));
        if (Button* b = t.button.get()) {
            auto* r = b->gameObject().getComponent<UiRect>();
            b->release(!cancelled && r && r->contains(canvas));
        }
        if (GameObject* o = t.object.get()) sendPointer(*o, false);
        return;
    }
}

void Host::routeAction(Action action, bool down) {
    int index = static_cast<int>(action);
    if (index <= 0 || index >= kActionCount) return;
    Ref<Button>& held = actionHolds_[index];
    if (!down) {
        if (Button* b = held.get()) b->release();
        held = nullptr;
        return;
    }
    if (held) return; // the key is held already
    // The first active button of the screen that answers the action; a disabled one
    // takes the key and does nothing, as a finger on it would.
    for (Button* b : componentsOf<Button>()) {
        const GameObject& o = b->gameObject();
        if (b->action != action || o.destroyed_ || !o.activeInHierarchy()) continue;
        if (!b->enabled || !b->interactable) return;
        b->press();
        held = b;
        return;
    }
}

double Host::inputTime() const {
    return routing_ ? eventTime_ : time_.timeAsDouble();
}

void Host::routeInput(double frameSeconds) {
    ++passDepth_;
    auto events = std::move(input_.events_);
    input_.events_.clear();
    // This frame runs the game from the clock it last saw over `frameSeconds`; a timed
    // event sits that far into it as it happened before the platform's now, clamped
    // into the frame (a clock that jumped, or an event stamped later than now).
    const double from = time_.timeAsDouble();
    const double now = input_.platformNow_;
    input_.platformNow_ = Input::kUntimed;
    routing_ = true;
    for (const Input::Event& e : events) {
        const double into = frameSeconds - (now - e.at);
        eventTime_ = from + (into > 0.0 ? (into < frameSeconds ? into : frameSeconds) : 0.0);
        if (std::isnan(into)) eventTime_ = from;
        auto live = std::find_if(input_.live_.begin(), input_.live_.end(),
                                 [&](const Input::Live& l) { return l.id == e.id; });
        switch (e.kind) {
        case Input::Event::TouchDown:
            if (e.id < 0) break;                   // negative ids are not touches (Input::kPointerId)
            if (live != input_.live_.end()) break; // a repeated down for a held finger
            input_.live_.push_back({e.id, e.position, e.position, true, false, false});
            if (input_.pointerTouch_ == Input::kNoTouch && !input_.pointerHeld_) {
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
                input_.pointerTouch_ = Input::kNoTouch;
                input_.pointerHeld_ = false;
                if (!cancel) input_.pointer_ = e.position;
            }
            // A cancelled touch releases its button without a tap.
            pointerUp(e.id, live->position, cancel);
            break;
        }
        case Input::Event::PointerDown:
            input_.pointer_ = e.position;
            input_.pointerHeld_ = true;
            pointerDown(Input::kPointerId, e.position);
            break;
        case Input::Event::PointerMove:
            input_.pointer_ = e.position;
            break;
        case Input::Event::PointerUp:
            input_.pointer_ = e.position;
            input_.pointerHeld_ = false;
            pointerUp(Input::kPointerId, e.position, false);
            break;
        case Input::Event::ActionDown:
        case Input::Event::ActionUp:
            routeAction(static_cast<Action>(e.id), e.kind == Input::Event::ActionDown);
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
    routing_ = false;
    --passDepth_;
    afterPass();
}
} // namespace host
