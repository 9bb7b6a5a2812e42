#include "content/CarDetail.h"

namespace content {

void CarDetail::Apply(host::GameObject& car, LookDetail detail) {
    if (auto* holder = car.getComponent<host::MeshHolder>())
        if (auto twin = detailTwin(holder->mesh.get(), detail)) holder->mesh = std::move(twin);
    for (host::Transform* t : car.transform().children()) Apply(t->gameObject(), detail);
}

void CarDetail::Settle(host::GameObject& car) {
    if (auto* holder = car.getComponent<host::MeshHolder>(); holder && holder->mesh) {
        const host::Mesh* mesh = holder->mesh.get();
        bool known = false;
        for (const auto& m : settled_) known = known || m.get() == mesh;
        if (!known) {
            if (auto twin = detailTwin(mesh, detail)) holder->mesh = std::move(twin);
            settled_.push_back(holder->mesh);
        }
    }
    for (host::Transform* t : car.transform().children()) Settle(t->gameObject());
}

void CarDetail::ApplyToCars() {
    if (detail != settledAt_) {
        settled_.clear();
        settledAt_ = detail;
    }
    for (const char* tag : {"Player", "Enemy"})
        if (host::GameObject* car = host().findWithTag(tag)) Settle(*car);
}

CarDetail& addCarDetail(host::Host& h, LookDetail detail) {
    CarDetail& d = h.createObject("CarDetail").addComponent<CarDetail>();
    d.detail = detail;
    return d;
}

} // namespace content
