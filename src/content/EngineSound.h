// A car's engine voice, tyres and shifts, driven from its Car every frame. It sits on
// every car template beside the Car; the car's ThrottleSound plays a live EngineInput
// that this fills in (the backend makes the voice from it), and a second source on
// the car plays the tyres' squeal. The car whose camera hears the scene is the loud
// one; any other engine sits `otherLevel` below it, so your own is always the clear one.
#pragma once

#include <memory>

#include "content/EngineSoundModel.h"
#include "host/Audio.h"
#include "host/Component.h"
#include "host/Ref.h"
#include "sound/EngineInput.h"

class Car;

class EngineSound : public host::ComponentOf<EngineSound> {
public:
    host::Ref<Car> car;
    /// The car's ThrottleSound; its `live` is `input`.
    host::Ref<host::AudioSource> engine;
    /// Loops the squeal while the tyres spin.
    host::Ref<host::AudioSource> tyres;
    std::shared_ptr<sound::EngineInput> input;
    /// Level of an engine that is not the listener's own car, 0 to 1 (0.5 is -6 dB).
    float otherLevel = 0.5f;
    /// The tyres squeal for this long after the car starts to roll, s.
    float launchSquealSeconds = 0.5f;

    EngineSoundModel model;
    /// s since the car began to roll; negative while it stands.
    float rolling = -1.0f;

    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;

    /// Whether this car's camera is the one hearing the scene.
    bool isListenersCar() const;
};
