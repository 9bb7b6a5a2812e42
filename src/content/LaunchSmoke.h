// Tyre smoke at the launch: as each car moves off, its rear tyres spin up and smoke
// for about a second, thick at first and thinning as they bite. Its own emitters beside
// the cars' burnout ones (which smoke while a car revs on the line), so the car's own
// rule for those stays as it is. Only a look: nothing of the race reads it.
#pragma once

#include <vector>

#include "host/Component.h"
#include "host/Ref.h"
#include "host/Render.h"

class Car;

namespace content {

class LaunchSmoke : public host::ComponentOf<LaunchSmoke> {
public:
    /// How long the smoke lasts after a car moves off, s.
    static constexpr float kDuration = 1.3f;
    /// Particles per second per tyre as the car moves off.
    static constexpr float kRate = 220.0f;

    /// The emission of one tyre `t` seconds after its car moved off.
    static float RateAt(float t);

    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;

private:
    struct Launch {
        host::Ref<Car> car;
        std::vector<host::Ref<host::ParticleEmitter>> emitters;
        float since = -1.0f; ///< s since it moved off, negative while it waits
    };
    void attach(const char* tag);
    std::vector<Launch> launches_;
    bool attached_ = false;
};

} // namespace content
