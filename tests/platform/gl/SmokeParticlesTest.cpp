// Tire smoke simulation: emission follows the rate, particles age out, the count is
// capped, bad rates do nothing, and the same inputs give the same smoke.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gl/SmokeParticles.h"

namespace {

// Sets only the rate; every other setting, the lifetime and sizes among them, stays at the
// emitter's default, and the tests below read those from `e` instead of naming figures.
host::ParticleEmitter emitter(float rate) {
    host::ParticleEmitter e;
    e.emissionRate = rate;
    return e;
}

// Steps the smoke in 1/60 s frames. Each frame hands over where the emitter was and where it has
// got to, and the next starts from that end, so the path has no gaps.
void run(gl::SmokeParticles& s, const host::ParticleEmitter& e, int frames, host::Vec3 from = {},
         host::Vec3 step = {}, float detail = 1.0f) {
    host::Vec3 p = from;
    for (int i = 0; i < frames; ++i) {
        s.update(1.0f / 60.0f, p, p + step, host::Quat::identity(), e, detail);
        p = p + step;
    }
}

TEST(SmokeParticles, EmitsAtTheRateAndAgesOut) {
    struct Case {
        float rate;
        float detail; // the graphics setting's share
        // Holds only while no smoke dies within the first second, so it leans on the default
        // lifetime.
        size_t expectAfterOneSecond;
    };
    // Rate times detail: 200 a second at 0.25 gives 50. A NaN detail counts as full.
    const Case cases[] = {{0.0f, 1.0f, 0},     {30.0f, 1.0f, 30},   {250.0f, 1.0f, 250},
                          {200.0f, 0.5f, 100}, {200.0f, 0.25f, 50}, {200.0f, std::nanf(""), 200}};
    for (const Case& c : cases) {
        gl::SmokeParticles s;
        host::ParticleEmitter e = emitter(c.rate);
        run(s, e, 60, {}, {}, c.detail);
        // Fractions must carry from frame to frame: 250 a second is 4.17 a frame, and dropping the
        // rest would give 240.
        EXPECT_NEAR(double(s.particles().size()), double(c.expectAfterOneSecond), 1.0) << c.rate;
        e.emissionRate = 0.0f;
        run(s, e, int(60 * e.lifetime * 1.3f));
        EXPECT_TRUE(s.particles().empty()) << "all gone after their lifetime";
    }
}

// One simulation takes all the rates in turn, so a NaN or infinite rate must not linger in its
// state and spoil the good rate that follows.
TEST(SmokeParticles, IgnoresBadRatesAndCapsTheCount) {
    gl::SmokeParticles s;
    run(s, emitter(std::numeric_limits<float>::quiet_NaN()), 30);
    run(s, emitter(-50.0f), 30);
    run(s, emitter(std::numeric_limits<float>::infinity()), 30);
    EXPECT_TRUE(s.particles().empty());
    run(s, emitter(1e6f), 30);
    EXPECT_EQ(s.particles().size(), gl::SmokeParticles::kMaxParticles);
}

TEST(SmokeParticles, SpreadsAlongTheEmittersPathAndRepeats) {
    host::ParticleEmitter e = emitter(120.0f);
    gl::SmokeParticles a(7), b(7);
    run(a, e, 30, {0, 0, 0}, {0, 0, -0.5f});
    run(b, e, 30, {0, 0, 0}, {0, 0, -0.5f});
    ASSERT_EQ(a.particles().size(), b.particles().size());
    // Both start on the failing side of the checks below, so smoke without particles cannot pass.
    float minZ = 0, maxZ = -100;
    for (size_t i = 0; i < a.particles().size(); ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        minZ = std::fmin(minZ, a.particles()[i].position.z);
        maxZ = std::fmax(maxZ, a.particles()[i].position.z);
    }
    EXPECT_LT(minZ, -10.0f); // a trail, not a clump at the last spot
    EXPECT_GT(maxZ, -5.0f);
}

TEST(SmokeParticles, GrowsAndFades) {
    host::ParticleEmitter e = emitter(0.0f);
    gl::SmokeParticle p;
    p.life = 2.0f;
    p.age = 0.0f;
    EXPECT_FLOAT_EQ(gl::SmokeParticles::sizeOf(p, e), e.startSize);
    // Smoke starts fully clear as well as ending so; only in between does it show.
    EXPECT_FLOAT_EQ(gl::SmokeParticles::colorOf(p, e).a, 0.0f);
    p.age = 0.5f;
    float mid = gl::SmokeParticles::sizeOf(p, e);
    EXPECT_GT(mid, e.startSize);
    EXPECT_GT(gl::SmokeParticles::colorOf(p, e).a, 0.0f);
    p.age = 2.0f;
    EXPECT_FLOAT_EQ(gl::SmokeParticles::sizeOf(p, e), e.endSize);
    EXPECT_FLOAT_EQ(gl::SmokeParticles::colorOf(p, e).a, 0.0f);
}

} // namespace
