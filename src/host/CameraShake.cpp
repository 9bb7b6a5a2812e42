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
    return float(h & 0xFFFF) / 32767.5f - 1.0f;
}
float noise(float t) {
    int i = static_cast<int>(std::floor(t));
    float f = t - float(i);
    float a = hashGrad(i) * f, b = hashGrad(i + 1) * (f - 1.0f);
    float u = f * f * (3.0f - 2.0f * f);
    return (a + (b - a) * u) * 2.0f;
}
} // namespace

void CameraShake::shake(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    seed_ = seed_ * 1664525u + 1013904223u;
    Instance s{magnitude, roughness, std::max(fadeInTime, 0.0f), std::max(fadeOutTime, 0.0f)};
    s.tick = float(seed_ % 10000u) * 0.37f;
    shakes_.push_back(s);
}

void CameraShake::placeAt(Vec3 localPosition, Quat localRotation) {
    restPosition_ = localPosition;
    restRotation_ = localRotation;
    rested_ = true;
    Transform& t = gameObject().transform();
    t.setLocalPosition(restPosition_ + posOffset_);
    t.setLocalRotation(restRotation_ * Quat::euler(rotOffset_));
}

void CameraShake::onBegin() {
    restPosition_ = gameObject().transform().localPosition();
    restRotation_ = gameObject().transform().localRotation();
    rested_ = true;
}

void CameraShake::onFrame() {
    if (!rested_) onBegin();
    float dt = host().time().frameDeltaTime();
    posOffset_ = {};
    rotOffset_ = {};
    for (Instance& s : shakes_) {
        s.age += dt;
        s.tick += dt * s.roughness * 10.0f;
        float amp;
        if (s.age < s.fadeIn)
            amp = s.age / s.fadeIn;
        else if (s.fadeOut > 0.0f)
            amp = 1.0f - (s.age - s.fadeIn) / s.fadeOut;
        else
            amp = 0.0f;
        amp = std::clamp(amp, 0.0f, 1.0f) * s.magnitude;
        Vec3 n{noise(s.tick), noise(s.tick + 31.7f), noise(s.tick + 63.1f)};
        posOffset_ += scale(n, positionInfluence) * amp;
        rotOffset_ += scale(n, rotationInfluence) * amp;
    }
    shakes_.erase(std::remove_if(shakes_.begin(), shakes_.end(),
                                 [](const Instance& s) { return s.age >= s.fadeIn + s.fadeOut; }),
                  shakes_.end());
    Transform& t = gameObject().transform();
    t.setLocalPosition(restPosition_ + posOffset_);
    t.setLocalRotation(restRotation_ * Quat::euler(rotOffset_));
}

} // namespace host
