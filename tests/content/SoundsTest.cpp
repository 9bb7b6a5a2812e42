// Sounds made in code: both loops join seamlessly, stay in a sane level range, repeat
// exactly, and the engine loop sounds like a V8 at 1400 RPM at pitch 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/Sounds.h"

namespace {

struct Levels {
    float peak = 0;
    double rms = 0;
    bool finite = true;
};

Levels levels(const host::AudioClip& c) {
    Levels l;
    double sum = 0;
    for (float s : c.samples) {
        if (!std::isfinite(s)) l.finite = false;
        l.peak = std::max(l.peak, std::fabs(s));
        sum += double(s) * s;
    }
    l.rms = std::sqrt(sum / double(std::max<size_t>(c.samples.size(), 1)));
    return l;
}

/// The jump from the last sample back to the first, against the clip's own steps.
void expectSeamless(const host::AudioClip& c) {
    ASSERT_GT(c.samples.size(), 1000u);
    std::vector<float> steps;
    for (size_t i = 1; i < c.samples.size(); ++i) steps.push_back(std::fabs(c.samples[i] - c.samples[i - 1]));
    std::sort(steps.begin(), steps.end());
    float p99 = steps[steps.size() * 99 / 100];
    float seam = std::fabs(c.samples.front() - c.samples.back());
    EXPECT_LE(seam, p99) << c.name << ": the loop clicks where it wraps";
}

/// Power of one frequency (Goertzel), per sample.
double power(const host::AudioClip& c, double hz) {
    double w = 2.0 * 3.14159265358979323846 * hz / c.sampleRate, k = 2.0 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (float x : c.samples) {
        double s0 = x + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return (s1 * s1 + s2 * s2 - k * s1 * s2) / double(c.samples.size());
}

TEST(Sounds, LoopsAreSeamlessAndAtSaneLevels) {
    struct Case {
        const char* name;
        std::shared_ptr<const host::AudioClip> clip;
        double minSeconds, maxSeconds;
        float maxPeak;
        double minRms, maxRms;
    };
    const Case cases[] = {{"engine", engineLoopClip(), 0.5, 3.0, 0.95f, 0.08, 0.5},
                          {"music", musicLoopClip(), 20.0, 40.0, 0.6f, 0.03, 0.3}};
    for (const Case& c : cases) {
        ASSERT_TRUE(c.clip) << c.name;
        EXPECT_GE(c.clip->seconds(), c.minSeconds) << c.name;
        EXPECT_LE(c.clip->seconds(), c.maxSeconds) << c.name;
        Levels l = levels(*c.clip);
        EXPECT_TRUE(l.finite) << c.name;
        EXPECT_LE(l.peak, c.maxPeak) << c.name;
        EXPECT_GT(l.peak, 0.2f) << c.name;
        EXPECT_GE(l.rms, c.minRms) << c.name;
        EXPECT_LE(l.rms, c.maxRms) << c.name;
        expectSeamless(*c.clip);
    }
}

TEST(Sounds, EngineLoopHoldsWholeFiringCyclesAndRingsAtTheFiringFrequency) {
    const host::AudioClip& c = *engineLoopClip();
    double firings = c.seconds() * kEngineFiringHz;
    EXPECT_NEAR(firings, std::round(firings), 1e-6) << "a whole number of firings loops cleanly";
    // At pitch 1 the loop sounds like 1400 RPM of a V8: its firing frequency stands
    // out over its neighbours.
    double f = power(c, kEngineFiringHz);
    EXPECT_GT(f, 4.0 * power(c, kEngineFiringHz * 0.8));
    EXPECT_GT(f, 4.0 * power(c, kEngineFiringHz * 1.2));
}

TEST(Sounds, SynthesisRepeatsExactlyAndIsMadeOnce) {
    host::AudioClip a = makeEngineLoop(), b = makeEngineLoop();
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_EQ(engineLoopClip().get(), engineLoopClip().get());
    EXPECT_EQ(musicLoopClip().get(), musicLoopClip().get());
    EXPECT_EQ(musicLoopClip()->samples, makeMusicLoop().samples);
}

} // namespace
