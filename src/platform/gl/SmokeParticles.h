// Renderer-side simulation of one particle emitter (tire smoke). GL-free and
// deterministic: the same emitter path and frame times give the same particles.
// The game only sets the emission rate; the look (drift, growth, fade) lives here.
#pragma once

#include <cstdint>
#include <vector>

#include "host/Math.h"
#include "host/Render.h"

namespace gl {

struct SmokeParticle {
    host::Vec3 position; ///< world, m
    host::Vec3 velocity; ///< world, m/s
    float age = 0.0f;    ///< s
    float life = 1.0f;   ///< s
    float spin = 0.0f;   ///< a per-particle random in [0, 1), for shading variety
};

class SmokeParticles {
public:
    /// Most particles one emitter keeps alive.
    static constexpr std::size_t kMaxParticles = 1500;

    explicit SmokeParticles(std::uint32_t seed = 1) : rng_(seed ? seed : 1) {}

    /// Advances by `dt` seconds. The emitter moved from `previousPosition` to
    /// `position` during the frame (new particles are spread along that path) and
    /// faces `rotation` (its local velocity is turned into the world with it). `detail`
    /// (0 to 1) is the share of the emitter's rate made (the graphics setting).
    void update(float dt, host::Vec3 previousPosition, host::Vec3 position, host::Quat rotation,
                const host::ParticleEmitter& emitter, float detail = 1.0f);

    const std::vector<SmokeParticle>& particles() const { return particles_; }
    /// Size (m) and colour of a particle now, from the emitter's settings.
    static float sizeOf(const SmokeParticle& p, const host::ParticleEmitter& e);
    static host::Color colorOf(const SmokeParticle& p, const host::ParticleEmitter& e);

private:
    float random(); ///< [0, 1)
    std::vector<SmokeParticle> particles_;
    double pending_ = 0.0; ///< particles owed from fractional emission
    std::uint32_t rng_;
};

} // namespace gl
