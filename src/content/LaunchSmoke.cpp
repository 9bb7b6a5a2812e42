/*
 * Gives the cars tagged "Player" and "Enemy" smoke emitters of their own, one beside each burnout
 * emitter, on the component's first frame; a car missing then is not looked for again. After that,
 * onFrame starts a car's clock once its distance rises above zero and writes RateAt of that clock
 * into its emitters.
 */
#include "content/LaunchSmoke.h"

#include <cmath>

#include "host/Host.h"
#include "vehicle/Car.h"

namespace content {

float LaunchSmoke::RateAt(float t) {
    if (t < 0.0f || t >= kDuration) return 0.0f;
    const float left = 1.0f - t / kDuration;
    // Falls with the 1.5th power of the time left: at t = 0.65 half is left, so the rate is 220 *
    // 0.354, about 78.
    return kRate * left * std::sqrt(left);
}

void LaunchSmoke::attach(const char* tag) {
    host::GameObject* o = host().findWithTag(tag);
    Car* car = o ? o->getComponent<Car>() : nullptr;
    if (!car) return;
    Launch l;
    l.car = car;
    // Beside each burnout emitter, at the rear contact patch.
    for (const host::Ref<host::ParticleEmitter>& burnout : car->tireParticleSystems) {
        const host::ParticleEmitter* b = burnout.get();
        if (!b) continue;
        host::GameObject& e = host().createObject("LaunchSmoke", o);
        e.transform().setLocalPosition(b->gameObject().transform().localPosition());
        auto& emitter = e.addComponent<host::ParticleEmitter>();
        emitter.color = {0.9f, 0.9f, 0.92f, 0.55f};
        emitter.startSize = 0.5f;
        emitter.endSize = 2.6f;
        emitter.lifetime = 1.4f;
        emitter.velocity = {0.0f, 0.7f, 1.6f}; // thrown back off the tyre
        l.emitters.emplace_back(&emitter);
    }
    launches_.push_back(std::move(l));
}

void LaunchSmoke::onFrame() {
    if (!attached_) {
        attached_ = true;
        attach("Player");
        attach("Enemy");
    }
    const float dt = host().time().frameDeltaTime();
    for (Launch& l : launches_) {
        const Car* car = l.car.get();
        if (!car) continue;
        // The clock starts at 0 without adding dt, so the first smoking frame gets the full rate.
        // Until then `since` is -1, for which RateAt gives 0.
        if (l.since < 0.0f && car->GetCurrentDistance() > 0.0)
            l.since = 0.0f;
        else if (l.since >= 0.0f)
            l.since += dt;
        const float rate = RateAt(l.since);
        for (host::Ref<host::ParticleEmitter>& e : l.emitters)
            if (host::ParticleEmitter* p = e.get()) p->emissionRate = rate;
    }
}

void LaunchSmoke::remapRefs(const host::CloneMap& map) {
    for (Launch& l : launches_) {
        map(l.car);
        map(l.emitters);
    }
}

} // namespace content
