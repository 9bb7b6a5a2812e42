// Tire smoke: every particle emitter of the scene is simulated here (SmokeParticles)
// and its puffs drawn as camera-facing quads, far to near, blended over the scene.
// The simulation advances only on frames after a host tick, so a frame drawn twice
// (a paused game) shows the same smoke.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "BillboardBuffer.h"
#include "GlUtil.h"
#include "RenderPass.h"
#include "SmokeParticles.h"
#include "host/Ref.h"

namespace gl {

class SmokePass : public RenderPass {
public:
    bool init(std::string& error) override;
    bool finish(std::string& error) override;
    void shutdown() override;
    void draw(FrameView& view) override;

private:
    struct System {
        host::Ref<host::ParticleEmitter> emitter;
        SmokeParticles sim;
        host::Vec3 lastPosition;
        bool started = false;
        std::int64_t seen = 0;
        explicit System(host::ParticleEmitter* e, std::uint32_t seed) : emitter(e), sim(seed) {}
    };
    void simulate(FrameView& view);

    ProgramBuild build_; ///< started by init(), taken by finish()
    GLuint program_ = 0;
    GLint viewProj_ = -1;
    BillboardBuffer quads_;
    std::unordered_map<const host::ParticleEmitter*, System> systems_;
    std::uint32_t seeds_ = 1;
};

} // namespace gl
