/*
 * When the component begins, walks both tagged cars' object trees and swaps in race twins.
 */
#include "content/RaceDetail.h"

#include "content/CarLooks.h"

namespace content {

void RaceDetail::Apply(host::GameObject& car) {
    // A null twin leaves the holder's current mesh in place.
    if (auto* holder = car.getComponent<host::MeshHolder>())
        if (auto twin = raceDetailOf(holder->mesh.get())) holder->mesh = std::move(twin);
    for (host::Transform* t : car.transform().children()) Apply(t->gameObject());
}

void RaceDetail::onBegin() {
    // A tag that finds no object is skipped.
    for (const char* tag : {"Player", "Enemy"})
        if (host::GameObject* car = host().findWithTag(tag)) Apply(*car);
}

} // namespace content
