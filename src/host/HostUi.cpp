// The host's rendering and UI queries: cameras, the UI's drawing order and layout,
// and what lies under a point of the screen.
#include "host/Host.h"

namespace host {

// The first active object tagged MainCamera with an enabled camera wins; without one the choice
// falls to renderCamera.
Camera* Host::mainCamera() const {
    for (auto& o : objects_) {
        if (o->template_ || o->destroyed_ || o->tag != "MainCamera" || !o->activeInHierarchy()) continue;
        if (auto* c = o->getComponent<Camera>(); c && c->enabled) return c;
    }
    return renderCamera();
}

Camera* Host::renderCamera() const {
    Camera* best = nullptr;
    for (Camera* cam : cameras_) {
        if (!cam->enabled || cam->gameObject().destroyed_ || !cam->gameObject().activeInHierarchy()) continue;
        // With >= a tie goes to the later camera: depths 0, 1, 1 pick the third.
        if (!best || cam->depth >= best->depth) best = cam;
    }
    return best;
}

void Host::setScreenSize(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return;
    // An unchanged size returns early and so costs no layout.
    if (screen_.pixelWidth == pixelWidth && screen_.pixelHeight == pixelHeight) return;
    screen_.pixelWidth = pixelWidth;
    screen_.pixelHeight = pixelHeight;
    layoutUi();
}

// Lists each parent before its children and siblings in order, so later entries lie on top. Roots
// and children are pushed in reverse because the stack pops the last one first. Inactive objects
// are listed too; uiHitTest filters them out.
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
            // A child without a UiRect is not pushed, which leaves out everything below it as
            // well.
            if (!g.destroyed_ && g.getComponent<UiRect>()) stack.push_back(&g);
        }
    }
    return out;
}

void Host::layoutUi() {
    for (GameObject* o : uiDrawOrder())
        if (auto* r = o->getComponent<UiRect>()) r->layout();
}

// Goes through the drawing order backwards, so the topmost catching element under the point
// answers first.
GameObject* Host::uiHitTest(Vec2 canvasPoint) const {
    auto order = uiDrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* o = *it;
        if (!o->activeInHierarchy()) continue;
        auto* img = o->getComponent<Image>();
        auto* btn = o->getComponent<Button>();
        bool catches = (img && img->enabled && img->raycastTarget) || (btn && btn->enabled);
        if (!catches) continue;
        // The UiRect needs no null check: uiDrawOrder lists only objects that have one.
        if (o->getComponent<UiRect>()->contains(canvasPoint)) return o;
    }
    return nullptr;
}

// Climbs from the element hit to the nearest button at or above it, so a press on a picture inside
// a button counts for the button. An unrelated picture lying on top blocks it.
Button* Host::buttonAt(Vec2 canvasPoint) const {
    for (GameObject* o = uiHitTest(canvasPoint); o;) {
        if (auto* b = o->getComponent<Button>()) return b;
        Transform* parent = o->transform().parent();
        o = parent ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

// Tests only the rectangle's centre: corners (10, 20) and (50, 40) probe (30, 30).
bool Host::reachable(const Button& button) const {
    if (!button.gameObject().activeInHierarchy()) return false;
    const auto* rect = button.gameObject().getComponent<UiRect>();
    return rect && buttonAt((rect->worldMin() + rect->worldMax()) * 0.5f) == &button;
}

GameObject* Host::pick(Vec2 pixels) const {
    Camera* cam = mainCamera();
    if (!cam) return nullptr;
    Vec3 origin, dir;
    cam->screenPointToRay(pixels, origin, dir);
    GameObject* best = nullptr;
    float bestT = 0;
    for (Component* c : order_) {
        auto* col = componentAs<Collider>(c);
        if (!col || !col->enabled || col->gameObject().destroyed_ || !col->gameObject().activeInHierarchy())
            continue;
        float t = col->raycast(origin, dir);
        // A negative t is a miss; on equal distances the earlier collider in order_ stays.
        if (t >= 0 && (!best || t < bestT)) {
            best = &col->gameObject();
            bestT = t;
        }
    }
    return best;
}
} // namespace host
