// Camera shake: overlapping shakes merged into one state must look like the sum of
// separate shakes (each with a noise of its own, as the shake once was made): the
// same size, the same jerkiness, as few still moments; and a shake ends when its fades do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "host/CameraShake.h"
#include "host/Host.h"

namespace {

// The sum of separate shakes: each fades in, then out, over a noise of its own that
// starts at a random place.
struct SeparateShakes {
    static float hashGrad(int i) {
        unsigned h = static_cast<unsigned>(i) * 0x9E3779B1u;
        h ^= h >> 15;
        h *= 0x85EBCA77u;
        h ^= h >> 13;
        return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
    }
    static float noise(float t) {
        int i = static_cast<int>(std::floor(t));
        float f = t - float(i);
        float a = hashGrad(i) * f, b = hashGrad(i + 1) * (f - 1.0f);
        float u = f * f * (3.0f - 2.0f * f);
        return (a + (b - a) * u) * 2.0f;
    }
    struct One {
        float magnitude, roughness, fadeIn, fadeOut, age = 0.0f, tick = 0.0f;
    };
    std::vector<One> live;
    unsigned seed = 977;

    void shake(float magnitude, float roughness, float fadeIn, float fadeOut) {
        seed = seed * 1664525u + 1013904223u;
        One s{magnitude, roughness, fadeIn, fadeOut};
        s.tick = float(seed % 10000u) * 0.37f;
        live.push_back(s);
    }
    float frame(float dt) {
        float sum = 0.0f;
        for (One& s : live) {
            s.age += dt;
            s.tick += dt * s.roughness * 10.0f;
            float amp = s.age < s.fadeIn ? s.age / s.fadeIn : 1.0f - (s.age - s.fadeIn) / s.fadeOut;
            sum += noise(s.tick) * std::clamp(amp, 0.0f, 1.0f) * s.magnitude;
        }
        std::erase_if(live, [](const One& s) { return s.age >= s.fadeIn + s.fadeOut; });
        return sum;
    }
};

// A camera with a shake on a screen; shakes start in the fixed steps, as the race does.
struct ShakenCamera {
    host::Host h;
    host::CameraShake* shake = nullptr;
    std::function<void()> onStep;

    struct Shaker : host::ComponentOf<Shaker> {
        ShakenCamera* owner = nullptr;
        void onFixedStep() override {
            if (owner->onStep) owner->onStep();
        }
    };

    ShakenCamera() {
        h.registerScreen("S", [this](host::Host& hh) {
            hh.createObject("Steps").addComponent<Shaker>().owner = this;
            host::GameObject& cam = hh.createObject("Camera");
            cam.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
            shake = &cam.addComponent<host::CameraShake>();
        });
        h.loadScreen("S");
    }
    // The offset along x in units of the influence (a shake of magnitude 1 moves 1).
    float offsetX() const { return shake->positionOffset().x / shake->positionInfluence.x; }
};

struct Look {
    double rms = 0.0;      ///< of the offset
    double rmsStep = 0.0;  ///< of its change from frame to frame
    double stillShare = 0; ///< of frames within a tenth of the rms of rest
};

Look lookOf(const std::vector<float>& x) {
    Look l;
    for (size_t i = 0; i < x.size(); ++i) {
        l.rms += double(x[i]) * x[i];
        if (i > 0) l.rmsStep += double(x[i] - x[i - 1]) * (x[i] - x[i - 1]);
    }
    l.rms = std::sqrt(l.rms / double(x.size()));
    l.rmsStep = std::sqrt(l.rmsStep / double(x.size() - 1));
    for (float v : x) l.stillShare += std::fabs(v) < 0.1 * l.rms ? 1.0 : 0.0;
    l.stillShare /= double(x.size());
    return l;
}

} // namespace

// The race's pattern: a shake every fixed step of 1/50 s, frames of 1/60 s, the
// magnitude rising with the speed and then steady, at the race's roughness and fades
// and at a jerkier and a slower one.
TEST(CameraShake, MergedShakesLookLikeTheSumOfSeparateOnes) {
    struct Case {
        float roughness, fadeIn, fadeOut;
    } cases[] = {{0.4f, 0.12f, 0.4f}, {1.5f, 0.05f, 0.3f}, {0.2f, 0.3f, 1.0f}};
    for (const Case& c : cases) {
        ShakenCamera cam;
        SeparateShakes separate;
        int steps = 0;
        float magnitude = 0.0f;
        cam.onStep = [&] {
            magnitude = std::min(1.0f, float(++steps) / 1500.0f) * 0.8f;
            cam.shake->shake(magnitude, c.roughness, c.fadeIn, c.fadeOut);
            separate.shake(magnitude, c.roughness, c.fadeIn, c.fadeOut);
        };
        std::vector<float> merged, summed;
        for (int frame = 0; frame < 60 * 240; ++frame) {
            cam.h.tick(1.0 / 60.0);
            if (frame < 60 * 30) continue; // the ramp: compared in its steady part
            merged.push_back(cam.offsetX());
            summed.push_back(separate.frame(1.0f / 60.0f));
        }
        const Look a = lookOf(merged), b = lookOf(summed);
        EXPECT_NEAR(a.rms / b.rms, 1.0, 0.06) << c.roughness;
        EXPECT_NEAR(a.rmsStep / b.rmsStep, 1.0, 0.06) << c.roughness;
        EXPECT_NEAR(a.stillShare, b.stillShare, 0.02) << c.roughness;
        EXPECT_GT(cam.shake->activeShakes(), 1);
    }
}

TEST(CameraShake, AShakeEndsWithItsFadesAndTheCameraRestsWhereItStood) {
    ShakenCamera cam;
    bool once = true;
    cam.onStep = [&] {
        if (once) cam.shake->shake(1.0f, 0.4f, 0.12f, 0.4f);
        once = false;
    };
    cam.h.tick(0.02); // the step that starts it, and its first frame
    float largest = std::fabs(cam.offsetX());
    for (int frame = 0; frame < 29; ++frame) { // 0.5 s: still fading out
        cam.h.tick(1.0 / 60.0);
        largest = std::max(largest, std::fabs(cam.offsetX()));
        EXPECT_EQ(cam.shake->activeShakes(), 1) << frame;
    }
    EXPECT_GT(largest, 0.05f);
    EXPECT_LE(largest, 1.5f); // one shake of magnitude 1 stays about its influence
    for (int frame = 0; frame < 3; ++frame) cam.h.tick(1.0 / 60.0);
    EXPECT_EQ(cam.shake->activeShakes(), 0);
    const host::Transform& t = cam.shake->gameObject().transform();
    EXPECT_EQ(t.localPosition(), (host::Vec3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(t.localRotation().w, 1.0f);

    // Shakes of another roughness or fades add up with the first kind; none of
    // zero length ever moves the camera.
    cam.onStep = [&] {
        cam.shake->shake(0.5f, 0.4f, 0.12f, 0.4f);
        cam.shake->shake(0.5f, 2.0f, 0.0f, 0.2f);
        cam.shake->shake(3.0f, 1.0f, 0.0f, 0.0f);
    };
    cam.h.tick(1.0 / 60.0);
    cam.h.tick(1.0 / 60.0);
    EXPECT_GE(cam.shake->activeShakes(), 2);
    EXPECT_TRUE(std::isfinite(cam.offsetX()));
    EXPECT_LT(std::fabs(cam.offsetX()), 4.0f);
}
