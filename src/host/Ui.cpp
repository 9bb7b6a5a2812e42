#include "host/Ui.h"

#include "host/GameObject.h"
#include "host/Host.h"

namespace host {

namespace {
// The rectangle an object's anchor refers to: its parent's (in the parent's local
// space, origin at the parent's pivot) or the canvas.
struct ParentRect {
    Vec2 size;
    Vec2 pivot;
};
ParentRect parentRect(const GameObject& obj) {
    if (Transform* p = obj.transform().parent())
        if (auto* r = p->gameObject().getComponent<UiRect>()) return {r->size(), r->pivot};
    const Screen& s = obj.host().screen();
    return {{s.uiWidth(), s.uiHeight()}, {0.0f, 0.0f}};
}
Vec2 anchorPoint(const UiRect& r, const ParentRect& pr) {
    return {(r.anchor.x - pr.pivot.x) * pr.size.x, (r.anchor.y - pr.pivot.y) * pr.size.y};
}
} // namespace

void UiRect::setSize(Vec2 s) {
    size_ = s;
}

void UiRect::setAnchoredPosition(Vec2 p) {
    anchored_ = p;
    layout();
}

void UiRect::layout() {
    Transform& t = gameObject().transform();
    Vec2 a = anchorPoint(*this, parentRect(gameObject()));
    Vec3 lp = t.localPosition();
    t.setLocalPosition({a.x + anchored_.x, a.y + anchored_.y, lp.z});
}

void UiRect::syncFromTransform() {
    Vec2 a = anchorPoint(*this, parentRect(gameObject()));
    Vec3 lp = gameObject().transform().localPosition();
    anchored_ = {lp.x - a.x, lp.y - a.y};
}

Vec2 UiRect::worldMin() const {
    const Transform& t = gameObject().transform();
    Vec3 p = t.position();
    Vec3 s = t.lossyScale();
    return {p.x - pivot.x * size_.x * s.x, p.y - pivot.y * size_.y * s.y};
}

Vec2 UiRect::worldMax() const {
    const Transform& t = gameObject().transform();
    Vec2 lo = worldMin();
    Vec3 s = t.lossyScale();
    return {lo.x + size_.x * s.x, lo.y + size_.y * s.y};
}

bool UiRect::contains(Vec2 q) const {
    Vec2 lo = worldMin(), hi = worldMax();
    if (lo.x > hi.x) std::swap(lo.x, hi.x);
    if (lo.y > hi.y) std::swap(lo.y, hi.y);
    return q.x >= lo.x && q.x <= hi.x && q.y >= lo.y && q.y <= hi.y;
}

void Button::press() {
    if (!interactable) return;
    ++holders_;
    if (!pressSound.empty()) host().audio().playOnce(pressSound, 0.7f, true);
    auto handlers = onPress;
    for (auto& h : handlers)
        if (h) h();
}

void Button::release(bool over) {
    if (holders_ == 0) return;
    --holders_;
    // A button hidden while held lets the finger go without acting: lifting a finger from
    // the gas pedal the countdown hid at "GO!" must not close the throttle it opened.
    if (!gameObject().activeInHierarchy()) return;
    auto released = onRelease;
    for (auto& h : released)
        if (h) h();
    if (over && interactable) {
        auto clicked = onClick;
        for (auto& h : clicked)
            if (h) h();
    }
}

} // namespace host
