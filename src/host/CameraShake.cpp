#include "host/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "host/GameObject.h"
#include "host/Host.h"

namespace host {

namespace {
// Smooth 1D gradient noise in [-1, 1], deterministic.
float hashGrad(int i) {
    unsigned h = static_cast<unsigned>(i) * 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}
float noise(float t) {
    // floor(t) without the call: the cast truncates towards zero (t stays far within an int).
    int i = static_cast<int>(t);
    if (static_cast<float>(i) > t) --i;
    float f = t - float(i);
    float a = hashGrad(i) * f, b = hashGrad(i + 1) * (f - 1.0f);
    float u = f * f * (3.0f - 2.0f * f);
    return (a + (b - a) * u) * 2.0f;
}
// Two independent layers half a cell apart, at the power of one: no moment of rest at
// every lattice point, as the sum of many shakes has none either.
float layeredNoise(float t) {
    return (noise(t) + noise(t + 17.5f)) * 0.70710678f;
}

// Mean square of the noise's slope over its mean square, per cell (measured over the
// noise: about 11.4).
constexpr double kNoiseSlope2 = 11.4;

// How much faster the merged noise runs than one shake's. A shake's own fade-in and
// fade-out move the sum too; with a triangle of height 1 that adds a mean square slope
// of (1/fadeIn + 1/fadeOut) / ((fadeIn + fadeOut) / 3) times the amplitude's, which the
// merged noise adds by running faster. A fade of zero (a jump) is capped at twice.
float catchUp(float roughness, float fadeIn, float fadeOut) {
    const double cellsPerSecond = double(roughness) * 10.0;
    if (!(cellsPerSecond > 0.0) || !(fadeIn > 0.0f) || !(fadeOut > 0.0f)) return 2.0f;
    const double fading = (1.0 / fadeIn + 1.0 / fadeOut) * 3.0 / (double(fadeIn) + double(fadeOut));
    const double own = kNoiseSlope2 * cellsPerSecond * cellsPerSecond;
    return static_cast<float>(std::min(2.0, std::sqrt(1.0 + fading / own)));
}
} // namespace

void CameraShake::Moments::add(double magnitude2, double t, double sign) {
    m0 += sign * magnitude2;
    m1 += sign * magnitude2 * t;
    m2 += sign * magnitude2 * t * t;
}

double CameraShake::Moments::spread(double now) const {
    return m0 * now * now - 2.0 * m1 * now + m2;
}

double CameraShake::Group::advance(float dt) {
    clock += double(dt);
    tick += dt * tickSpeed;
    const double fadeInS = double(fadeIn), lifeS = double(fadeIn) + double(fadeOut);
    // A group's shakes all fade alike, so they start fading out, and end, oldest first.
    while (falling < starts.size() && clock - starts[falling].at >= fadeInS) {
        const Start& s = starts[falling++];
        risingMoments.add(s.magnitude2, s.at, -1.0);
        fallingMoments.add(s.magnitude2, s.at + lifeS, 1.0);
    }
    std::size_t ended = 0;
    while (ended < falling && clock - starts[ended].at >= lifeS) {
        fallingMoments.add(starts[ended].magnitude2, starts[ended].at + lifeS, -1.0);
        ++ended;
    }
    if (ended > 0) {
        starts.erase(starts.begin(), starts.begin() + static_cast<std::ptrdiff_t>(ended));
        falling -= ended;
    }
    if (starts.empty()) return 0.0;
    // Amplitude age / fadeIn while fading in, (end − now) / fadeOut while fading out.
    double power = 0.0;
    if (fadeIn > 0.0f) power += risingMoments.spread(clock) / (fadeInS * fadeInS);
    if (fadeOut > 0.0f) power += fallingMoments.spread(clock) / (double(fadeOut) * double(fadeOut));
    return std::max(power, 0.0);
}

void CameraShake::shake(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    seed_ = seed_ * 1664525u + 1013904223u;
    const float fadeIn = std::max(fadeInTime, 0.0f), fadeOut = std::max(fadeOutTime, 0.0f);
    auto g = std::find_if(groups_.begin(), groups_.end(), [&](const Group& x) {
        return x.roughness == roughness && x.fadeIn == fadeIn && x.fadeOut == fadeOut;
    });
    if (g == groups_.end()) {
        Group fresh;
        fresh.roughness = roughness;
        fresh.fadeIn = fadeIn;
        fresh.fadeOut = fadeOut;
        fresh.tick = float(seed_ % 10000u) * 0.37f;
        fresh.tickSpeed = roughness * 10.0f * catchUp(roughness, fadeIn, fadeOut);
        groups_.push_back(std::move(fresh));
        g = groups_.end() - 1;
    }
    const double m = double(magnitude);
    g->starts.push_back({m * m, g->clock});
    g->risingMoments.add(m * m, g->clock, 1.0);
}

int CameraShake::activeShakes() const {
    std::size_t n = 0;
    for (const Group& g : groups_) n += g.starts.size();
    return static_cast<int>(n);
}

void CameraShake::placeAt(Vec3 localPosition, Quat localRotation) {
    restPosition_ = localPosition;
    restRotation_ = localRotation;
    rested_ = true;
    Transform& t = gameObject().transform();
    t.setLocalPosition(restPosition_ + posOffset_);
    t.setLocalRotation(restRotation_ * rotTurn_);
}

void CameraShake::onBegin() {
    restPosition_ = gameObject().transform().localPosition();
    restRotation_ = gameObject().transform().localRotation();
    rested_ = true;
}

void CameraShake::onFrame() {
    if (!rested_) onBegin();
    const float dt = host().time().frameDeltaTime();
    posOffset_ = {};
    rotOffset_ = {};
    for (Group& g : groups_) {
        const float amp = static_cast<float>(std::sqrt(g.advance(dt)));
        if (amp == 0.0f) continue;
        const Vec3 n{layeredNoise(g.tick), layeredNoise(g.tick + 31.7f), layeredNoise(g.tick + 63.1f)};
        posOffset_ += scale(n, positionInfluence) * amp;
        rotOffset_ += scale(n, rotationInfluence) * amp;
    }
    std::erase_if(groups_, [](const Group& g) { return g.starts.empty(); });
    rotTurn_ = Quat::euler(rotOffset_);
    Transform& t = gameObject().transform();
    t.setLocalPosition(restPosition_ + posOffset_);
    t.setLocalRotation(restRotation_ * rotTurn_);
}

} // namespace host
