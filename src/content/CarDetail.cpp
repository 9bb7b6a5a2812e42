#include "content/CarDetail.h"

namespace content {

void CarDetail::Apply(host::GameObject& car, LookDetail detail) {
    if (auto* holder = car.getComponent<host::MeshHolder>())
        if (auto twin = detailTwin(holder->mesh.get(), detail)) holder->mesh = std::move(twin);
    for (host::Transform* t : car.transform().children()) Apply(t->gameObject(), detail);
}

void CarDetail::ApplyToCars() {
    for (const char* tag : {"Player", "Enemy"})
        if (host::GameObject* car = host().findWithTag(tag)) Apply(*car, detail);
}

CarDetail& addCarDetail(host::Host& h, LookDetail detail) {
    CarDetail& d = h.createObject("CarDetail").addComponent<CarDetail>();
    d.detail = detail;
    return d;
}

} // namespace content
