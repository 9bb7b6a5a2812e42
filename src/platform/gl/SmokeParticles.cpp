/*
 * Ages, moves and drops one emitter's puffs, then makes new ones, all within update(). Size and
 * colour are not stored: sizeOf() and colorOf() work them out from a puff's age and the emitter's
 * settings of the moment, so a changed setting also shows on puffs already in the air. Every
 * random value comes from rng_, so changing the order of the random() calls changes the smoke.
 */
#include "SmokeParticles.h"

#include <algorithm>
#include <cmath>

namespace gl {

float SmokeParticles::random() {
    // xorshift32: tiny, fast and the same everywhere.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the largest result is 1 - 1/16777216 and never
    // rounds up to 1.
    return float(rng_ >> 8) * (1.0f / 16777216.0f);
}

void SmokeParticles::update(float dt, host::Vec3 previousPosition, host::Vec3 position, host::Quat rotation,
                            const host::ParticleEmitter& e, float detail) {
    // Written as a negation so that a NaN step returns here too.
    if (!(dt > 0.0f)) return;
    dt = std::min(dt, 0.1f);

    // Age and move what is alive: drag slows the puff, warm smoke rises a little.
    const float drag = std::exp(-1.6f * dt);
    for (SmokeParticle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity * drag;
        p.velocity.y += 0.35f * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const SmokeParticle& p) { return p.age >= p.life; }),
                     particles_.end());

    float rate = std::isfinite(e.emissionRate) ? std::max(0.0f, e.emissionRate) : 0.0f;
    if (detail < 1.0f) rate *= std::isfinite(detail) ? std::max(0.0f, detail) : 1.0f;
    float lifetime = std::isfinite(e.lifetime) ? std::max(0.05f, e.lifetime) : 1.0f;
    // Fractions carry over: at 50 a second and 0.016 s a frame 0.8 is owed each time, so the first
    // three frames make 0, 1 and 1.
    pending_ += double(rate) * double(dt);
    int count = int(pending_);
    pending_ -= count;
    if (rate <= 0.0f) pending_ = 0.0;
    const host::Vec3 base = rotation * e.velocity;
    // Puffs beyond the cap are dropped, not owed: pending_ has already been lowered by the whole
    // count.
    for (int i = 0; i < count && particles_.size() < kMaxParticles; ++i) {
        // Spread along the emitter's path this frame, and pre-age so they do not clump.
        float along = (float(i) + random()) / float(count);
        SmokeParticle p;
        p.position = host::lerp(previousPosition, position, along) +
                     host::Vec3{random() - 0.5f, random() * 0.1f, random() - 0.5f} * 0.25f;
        p.velocity =
            base + host::Vec3{(random() - 0.5f) * 0.9f, (random() - 0.3f) * 0.4f, (random() - 0.5f) * 0.9f};
        p.life = lifetime * (0.75f + 0.5f * random());
        // A puff near the start of the path (along 0) is almost dt old, one at its end is newborn.
        p.age = (1.0f - along) * dt;
        p.spin = random();
        particles_.push_back(p);
    }
}

float SmokeParticles::sizeOf(const SmokeParticle& p, const host::ParticleEmitter& e) {
    float t = p.life > 0.0f ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
    // Grows fast at first, then slowly: a puff that spreads out.
    float grow = 1.0f - (1.0f - t) * (1.0f - t);
    return e.startSize + (e.endSize - e.startSize) * grow;
}

host::Color SmokeParticles::colorOf(const SmokeParticle& p, const host::ParticleEmitter& e) {
    float t = p.life > 0.0f ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
    float fadeIn = std::min(1.0f, t / 0.08f);
    float fadeOut = 1.0f - t;
    host::Color c = e.color;
    float shade = 0.92f + 0.08f * p.spin;
    // Halfway through its life a puff has a quarter of the emitter's alpha (1 * 0.5 * 0.5).
    return {c.r * shade, c.g * shade, c.b * shade, c.a * fadeIn * fadeOut * fadeOut};
}

} // namespace gl
