#include "content/EngineSound.h"

#include <algorithm>

#include "host/GameObject.h"
#include "host/Host.h"
#include "vehicle/Car.h"

bool EngineSound::isListenersCar() const {
    const Car* c = car.get();
    const host::Camera* camera = c ? c->vehicleCamera.get() : nullptr;
    if (!camera || !camera->enabled) return false;
    const host::AudioListener* ear = camera->gameObject().getComponent<host::AudioListener>();
    return ear && ear->enabled && camera->gameObject().activeInHierarchy();
}

void EngineSound::onFrame() {
    Car* c = car.get();
    host::AudioSource* source = engine.get();
    if (!c || !source || !input) return;
    if (source->live != input) source->live = input;
    const float dt = host().time().deltaTime();
    EngineReading r;
    r.rpm = c->GetCurrentRPM();
    r.minRpm = c->GetMinRPM();
    r.maxRpm = c->GetMaximumRPM();
    r.gear = c->GetCurrentGearActual();
    r.throttle = c->GetControlsThrottle();
    r.speedKmh = c->GetCurrentSpeedKMH();
    EngineEvents events = model.step(r, dt, *input);
    const bool own = isListenersCar();
    input->level = own ? 1.0f : otherLevel;
    // Shifts and blow-offs only where the engine is heard (the showroom cars are silent).
    if (source->isPlaying()) {
        host::AudioMixer& mix = host().audio();
        if (events.shift) mix.playOnce("ShiftClunk", 0.55f * input->level);
        if (events.blowOff > 0.0f)
            mix.playOnce("BlowOff", std::min(1.0f, 0.25f + 0.6f * events.blowOff) * input->level);
    }

    // Tyres: they squeal while they spin faster than the road allows (the rear wheels'
    // burnout smoke says how hard) and for the first moments of the launch.
    rolling = c->GetVelocity() > 0.05 ? (rolling < 0.0f ? 0.0f : rolling + dt) : -1.0f;
    if (host::AudioSource* t = tyres.get()) {
        float spin = 0.0f;
        if (!c->tireParticleSystems.empty())
            if (const host::ParticleEmitter* smoke = c->tireParticleSystems[0].get())
                spin = 0.6f * std::clamp(smoke->emissionRate / 250.0f, 0.0f, 1.0f);
        float launch =
            rolling >= 0.0f && rolling < launchSquealSeconds ? 1.0f - rolling / launchSquealSeconds : 0.0f;
        float squeal = std::max(spin, launch * float(std::min(1.0, r.throttle)));
        t->volume = 0.5f * squeal * input->level;
        t->pitch = 0.92f + 0.16f * squeal;
        bool wanted = source->isPlaying() && squeal > 0.02f;
        if (wanted && !t->isPlaying()) t->play();
        if (!wanted && t->isPlaying()) t->stop();
    }
}

void EngineSound::remapRefs(const host::CloneMap& map) {
    // A clone copies the pointer: each car gets values of its own.
    if (input) input = std::make_shared<sound::EngineInput>(*input);
    map(car);
    map(engine);
    map(tyres);
}
