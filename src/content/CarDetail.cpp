/*
 * Keeps two tagged cars in meshes of the wanted detail, doing little work on frames where nothing
 * changed. ApplyToCars looks the cars up, asks Wanted for a detail, which may depend on
 * ScreenSpan, and then either walks the whole car through Settle or only rechecks the holders
 * remembered in `held`. Both ways end in SettleHolder, which swaps the mesh. Apply stands apart:
 * it walks one car once and touches none of this state.
 */
#include "content/CarDetail.h"

#include <algorithm>
#include <limits>

#include "host/Tag.h"
#include "vehicle/Car.h"

namespace content {

void CarDetail::Apply(host::GameObject& car, LookDetail detail) {
    // detailTwin gives null for a mesh without a twin or already at `detail`, and the holder then
    // keeps what it has.
    if (auto* holder = car.getComponent<host::MeshHolder>())
        if (auto twin = detailTwin(holder->mesh.get(), detail)) holder->mesh = std::move(twin);
    for (host::Transform* t : car.transform().children()) Apply(t->gameObject(), detail);
}

float CarDetail::ScreenSpan(const host::GameObject& car, const host::Camera& cam) {
    const Car* c = car.getComponent<Car>();
    const host::MeshRenderer* body = c && !c->bodyMesh.empty() ? c->bodyMesh.front().get() : nullptr;
    // Infinity is never below the limit in Wanted, so a car that can't be measured keeps `detail`.
    if (!body || !body->mesh()) return std::numeric_limits<float>::infinity();
    const host::Bounds b = body->worldBounds();
    const host::Vec3 lo = b.min(), hi = b.max();
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    // The bits of k pick the corner: k = 5 takes hi.x, lo.y and hi.z.
    for (int k = 0; k < 8; ++k) {
        const host::Vec3 p =
            cam.worldToScreenPoint({k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z});
        if (p.z <= cam.nearClip) return std::numeric_limits<float>::infinity();
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return std::max(x1 - x0, y1 - y0);
}

LookDetail CarDetail::Wanted(const host::GameObject& car, const Dressed& c) const {
    if (farBelowPixels <= 0.0f) return detail;
    const host::Camera* cam = host().renderCamera();
    if (!cam) return detail;
    const float span = ScreenSpan(car, *cam);
    // With farBelowPixels at 100, a car turns Far below 100 pixels and turns back only at 120 or
    // more.
    const float limit = c.at == LookDetail::Far ? farBelowPixels * 1.2f : farBelowPixels;
    return span < limit ? LookDetail::Far : detail;
}

void CarDetail::SettleHolder(host::MeshHolder& holder, Dressed& c) {
    if (!holder.mesh) return;
    const host::Mesh* mesh = holder.mesh.get();
    bool known = false;
    for (const auto& m : c.settled) known = known || m.get() == mesh;
    if (!known) {
        if (auto twin = detailTwin(mesh, c.at)) holder.mesh = std::move(twin);
        // Stores the mesh after the swap, so the twin itself is recognised next time.
        c.settled.push_back(holder.mesh);
    }
}

void CarDetail::Settle(host::GameObject& car, Dressed& c) {
    if (auto* holder = car.getComponent<host::MeshHolder>()) {
        SettleHolder(*holder, c);
        c.held.push_back({holder, holder->mesh.get()});
    }
    for (host::Transform* t : car.transform().children()) Settle(t->gameObject(), c);
}

void CarDetail::ApplyToCars() {
    host::Host& h = host();
    // The same scene and tags find the same cars: only a swapped mesh is looked for.
    const bool sameScene = heldEpoch_ == h.sceneEpoch() && heldTags_ == host::Tag::changes();
    host::GameObject* found[2] = {cars_[0].car, cars_[1].car};
    if (!sameScene) {
        found[0] = h.findWithTag("Player");
        found[1] = h.findWithTag("Enemy");
    }
    for (int i = 0; i < 2; ++i) {
        Dressed& c = cars_[i];
        const LookDetail want = found[i] ? Wanted(*found[i], c) : detail;
        if (want != c.at) {
            // `settled` is true for one detail only, so it must be emptied whenever `at` changes.
            c.settled.clear();
            c.at = want;
            c.car = nullptr; // walked again below
        }
        if (heldEpoch_ == h.sceneEpoch() && found[i] == c.car) {
            for (Held& x : c.held)
                if (host::MeshHolder* holder = x.holder.get(); holder && holder->mesh.get() != x.mesh) {
                    SettleHolder(*holder, c);
                    x.mesh = holder->mesh.get();
                }
            continue;
        }
        c.held.clear();
        if (found[i]) Settle(*found[i], c);
        c.car = found[i];
    }
    // Stored after the loop, which still compares against the previous walk's epoch for both cars.
    heldEpoch_ = h.sceneEpoch();
    heldTags_ = host::Tag::changes();
}

CarDetail& addCarDetail(host::Host& h, LookDetail detail) {
    CarDetail& d = h.createObject("CarDetail").addComponent<CarDetail>();
    d.detail = detail;
    return d;
}

} // namespace content
