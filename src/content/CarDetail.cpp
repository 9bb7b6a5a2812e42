#include "content/CarDetail.h"

#include "host/Tag.h"

namespace content {

void CarDetail::Apply(host::GameObject& car, LookDetail detail) {
    if (auto* holder = car.getComponent<host::MeshHolder>())
        if (auto twin = detailTwin(holder->mesh.get(), detail)) holder->mesh = std::move(twin);
    for (host::Transform* t : car.transform().children()) Apply(t->gameObject(), detail);
}

void CarDetail::SettleHolder(host::MeshHolder& holder) {
    if (!holder.mesh) return;
    const host::Mesh* mesh = holder.mesh.get();
    bool known = false;
    for (const auto& m : settled_) known = known || m.get() == mesh;
    if (!known) {
        if (auto twin = detailTwin(mesh, detail)) holder.mesh = std::move(twin);
        settled_.push_back(holder.mesh);
    }
}

void CarDetail::Settle(host::GameObject& car) {
    if (auto* holder = car.getComponent<host::MeshHolder>()) {
        SettleHolder(*holder);
        held_.push_back({holder, holder->mesh.get()});
    }
    for (host::Transform* t : car.transform().children()) Settle(t->gameObject());
}

void CarDetail::ApplyToCars() {
    if (detail != settledAt_) {
        settled_.clear();
        settledAt_ = detail;
        heldEpoch_ = 0;
    }
    host::Host& h = host();
    // The same scene and tags find the same cars: only a swapped mesh is looked for.
    const bool sameScene = heldEpoch_ == h.sceneEpoch() && heldTags_ == host::Tag::changes();
    host::GameObject* cars[2] = {heldCars_[0], heldCars_[1]};
    if (!sameScene) {
        cars[0] = h.findWithTag("Player");
        cars[1] = h.findWithTag("Enemy");
    }
    if (heldEpoch_ == h.sceneEpoch() && cars[0] == heldCars_[0] && cars[1] == heldCars_[1]) {
        for (Held& x : held_)
            if (host::MeshHolder* holder = x.holder.get(); holder && holder->mesh.get() != x.mesh) {
                SettleHolder(*holder);
                x.mesh = holder->mesh.get();
            }
        return;
    }
    held_.clear();
    for (host::GameObject* car : cars)
        if (car) Settle(*car);
    heldEpoch_ = h.sceneEpoch();
    heldTags_ = host::Tag::changes();
    heldCars_[0] = cars[0];
    heldCars_[1] = cars[1];
}

CarDetail& addCarDetail(host::Host& h, LookDetail detail) {
    CarDetail& d = h.createObject("CarDetail").addComponent<CarDetail>();
    d.detail = detail;
    return d;
}

} // namespace content
