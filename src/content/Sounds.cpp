#include "content/Sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 44100;

/// xorshift32 noise in [-1, 1): the same numbers on every platform.
struct Noise {
    std::uint32_t s;
    explicit Noise(std::uint32_t seed) : s(seed ? seed : 1) {}
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return float(s >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
};

/// One-pole low-pass run twice round a loop, so its state at the end meets the start.
void circularLowPass(std::vector<float>& x, double cutoffHz) {
    if (x.empty()) return;
    const float a = float(1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate));
    float y = 0.0f;
    for (int pass = 0; pass < 2; ++pass)
        for (float& v : x) {
            y += a * (v - y);
            if (pass == 1) v = y;
        }
}

void normalise(std::vector<float>& x, float peak) {
    double mean = 0.0;
    for (float v : x) mean += v;
    mean /= double(std::max<size_t>(x.size(), 1));
    float hi = 0.0f;
    for (float& v : x) {
        v -= float(mean);
        hi = std::max(hi, std::fabs(v));
    }
    if (hi > 0.0f)
        for (float& v : x) v *= peak / hi;
}

} // namespace

host::AudioClip makeEngineLoop() {
    // 1.2 s holds a whole number of engine cycles (two revolutions, eight firings)
    // at 1400 RPM: 14 cycles, 112 firings. Every component below repeats a whole
    // number of times in the loop, so its end meets its start.
    const double cycleHz = kEngineLoopRpm / 60.0 / 2.0;
    const int n = int(1.2 * kRate);
    // The cross-plane V8 burble: firings a little uneven in time and strength.
    const std::array<double, 8> offset = {0.0, 0.010, -0.007, 0.013, -0.009, 0.005, -0.012, 0.008};
    const std::array<double, 8> strength = {1.0, 0.84, 0.95, 0.78, 1.06, 0.9, 0.82, 0.97};

    std::vector<float> noise(static_cast<size_t>(n));
    Noise rnd(0xE16E);
    for (float& v : noise) v = rnd.next();
    circularLowPass(noise, 1800.0);
    circularLowPass(noise, 2400.0);

    std::vector<float> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double phase = std::fmod(t * cycleHz, 1.0);
        double s = 0.0, envelope = 0.0;
        for (int k = 0; k < 8; ++k) {
            double start = (k + offset[size_t(k)]) / 8.0;
            double tau = std::fmod(phase - start + 1.0, 1.0) / cycleHz; // seconds since this firing
            double a = strength[size_t(k)];
            // Exhaust pulse: a sharp knock ringing in the pipes plus a deeper thump.
            s += a * std::exp(-tau / 0.0042) * std::sin(2.0 * kPi * 150.0 * tau);
            s += 0.7 * a * std::exp(-tau / 0.0095) * std::sin(2.0 * kPi * 62.0 * tau);
            envelope += a * std::exp(-tau / 0.006);
        }
        double f = kEngineFiringHz;
        s += 0.22 * std::sin(2.0 * kPi * f * t) + 0.10 * std::sin(2.0 * kPi * 2.0 * f * t + 0.7) +
             0.12 * std::sin(2.0 * kPi * 0.5 * f * t + 1.3);
        s += noise[size_t(i)] * (0.55 * envelope + 0.08);
        out[size_t(i)] = float(std::tanh(1.4 * s));
    }
    normalise(out, 0.8f);
    // Start the loop between two firings, where the wave is calm, not on a knock.
    std::rotate(out.begin(), out.begin() + std::ptrdiff_t(double(n) / 112.0 * 0.5), out.end());
    host::AudioClip clip;
    clip.name = "EngineLoop";
    clip.sampleRate = kRate;
    clip.samples = std::move(out);
    return clip;
}

namespace {

/// A single-cycle wave of harmonics with the given amplitudes, read with linear interpolation.
struct Wavetable {
    std::vector<float> t;
    explicit Wavetable(const std::vector<double>& harmonics, size_t size = 2048) : t(size) {
        for (size_t i = 0; i < size; ++i) {
            double p = 2.0 * kPi * double(i) / double(size), v = 0.0;
            for (size_t h = 0; h < harmonics.size(); ++h) v += harmonics[h] * std::sin(double(h + 1) * p);
            t[i] = float(v);
        }
    }
    float at(double phase) const {
        double x = (phase - std::floor(phase)) * double(t.size());
        size_t i = size_t(x) % t.size();
        float f = float(x - std::floor(x));
        return t[i] + (t[(i + 1) % t.size()] - t[i]) * f;
    }
};

double noteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

/// Adds into a looped buffer: whatever rings past the end comes back at the start.
struct Loop {
    std::vector<float> x;
    explicit Loop(size_t n) : x(n) {}
    void add(long i, float v) {
        long n = long(x.size());
        x[size_t(((i % n) + n) % n)] += v;
    }
};

void tone(Loop& out, const Wavetable& w, double startSec, double lengthSec, double hz, float volume,
          double attack, double release, double detune = 0.0) {
    const long start = std::lround(startSec * kRate);
    const long len = std::lround((lengthSec + release) * kRate);
    for (long i = 0; i < len; ++i) {
        double t = double(i) / kRate;
        double env = std::min(1.0, t / attack);
        if (t > lengthSec) env *= std::exp(-(t - lengthSec) / (release * 0.3));
        double v = w.at(hz * t);
        if (detune != 0.0) v = 0.5 * (v + w.at(hz * (1.0 + detune) * t + 0.25));
        out.add(start + i, float(v * env) * volume);
    }
}

void pluck(Loop& out, const Wavetable& w, double startSec, double hz, float volume, double decay) {
    const long start = std::lround(startSec * kRate);
    const long len = std::lround(decay * 6.0 * kRate);
    for (long i = 0; i < len; ++i) {
        double t = double(i) / kRate;
        double env = std::min(1.0, t / 0.004) * std::exp(-t / decay);
        out.add(start + i, float(w.at(hz * t) * env) * volume);
    }
}

} // namespace

host::AudioClip makeMusicLoop() {
    // 16 bars of 4/4 at 120 BPM: 32 s. Chords change every two bars.
    const double beat = 0.5, bar = 4 * beat;
    const size_t n = size_t(16 * bar * kRate);
    Loop dry(n), wet(n);
    const Wavetable pad({1.0, 0.5, 0.3, 0.16, 0.09, 0.05});
    const Wavetable bassWave({1.0, 0.35, 0.12});
    const Wavetable bell({1.0, 0.0, 0.11, 0.0, 0.04});
    // A minor: Am F C G Am F Dm E (the E leads back to the start).
    const std::array<std::array<int, 3>, 8> chords = {{{57, 60, 64},
                                                       {53, 57, 60},
                                                       {55, 60, 64},
                                                       {55, 59, 62},
                                                       {57, 60, 64},
                                                       {53, 57, 60},
                                                       {53, 57, 62},
                                                       {56, 59, 64}}};
    const std::array<int, 8> roots = {45, 41, 48, 43, 45, 41, 38, 40};

    for (size_t c = 0; c < chords.size(); ++c) {
        double t0 = double(c) * 2.0 * bar;
        for (int note : chords[c])
            tone(wet, pad, t0, 2.0 * bar - 0.1, noteHz(note), 0.045f, 0.35, 0.8, 0.0025);
        // Bass: a steady eighth-note figure on the root with an octave lift.
        const std::array<int, 8> figure = {0, 0, 12, 0, 0, 7, 12, 0};
        for (int b = 0; b < 16; ++b) {
            int step = figure[size_t(b % 8)];
            if (b % 8 == 3 || b % 8 == 7) continue; // breathing space
            pluck(dry, bassWave, t0 + b * beat * 0.5, noteHz(roots[c] + step), 0.20f, 0.16);
        }
        // Arpeggio over the chord, quieter in the first pass.
        float arpVolume = c < 4 ? 0.030f : 0.045f;
        const std::array<int, 8> order = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int s = 0; s < 16; ++s) {
            int note = chords[c][size_t(order[size_t(s % 8)])] + 12;
            pluck(wet, bell, t0 + s * beat * 0.5, noteHz(note), arpVolume, 0.22);
        }
    }

    // Drums.
    Noise rnd(0xD2B5);
    auto kick = [&](double at, float vol) {
        long s0 = std::lround(at * kRate);
        double phase = 0.0;
        for (long i = 0; i < long(0.45 * kRate); ++i) {
            double t = double(i) / kRate;
            double f = 45.0 + 75.0 * std::exp(-t / 0.03);
            phase += f / kRate;
            dry.add(s0 + i, float(std::sin(2.0 * kPi * phase) * std::exp(-t / 0.16)) * vol);
        }
    };
    auto snare = [&](double at, float vol) {
        long s0 = std::lround(at * kRate);
        float prev = 0.0f;
        for (long i = 0; i < long(0.3 * kRate); ++i) {
            double t = double(i) / kRate;
            float w = rnd.next();
            float hp = w - prev * 0.6f;
            prev = w;
            double body = std::sin(2.0 * kPi * 185.0 * t) * std::exp(-t / 0.04);
            dry.add(s0 + i, float(hp * std::exp(-t / 0.07) * 0.55 + body * 0.4) * vol);
        }
    };
    auto hat = [&](double at, float vol, double decay) {
        long s0 = std::lround(at * kRate);
        float prev = 0.0f;
        for (long i = 0; i < long(decay * 6 * kRate); ++i) {
            double t = double(i) / kRate;
            float w = rnd.next();
            float hp = w - prev;
            prev = w;
            dry.add(s0 + i, float(hp * std::exp(-t / decay)) * vol);
        }
    };
    for (int b = 0; b < 16; ++b) {
        double t0 = b * bar;
        kick(t0, 0.55f);
        kick(t0 + 2 * beat, 0.5f);
        if (b % 2 == 1) kick(t0 + 3.5 * beat, 0.35f);
        snare(t0 + beat, 0.22f);
        snare(t0 + 3 * beat, 0.22f);
        for (int e = 0; e < 8; ++e) hat(t0 + e * beat * 0.5, e % 2 ? 0.07f : 0.04f, 0.025);
        if (b % 4 == 3) hat(t0 + 3.5 * beat, 0.06f, 0.12);
    }

    // A soft dotted-eighth echo on the chords and the arpeggio, wrapped round the loop.
    const size_t delay = size_t(0.75 * beat * kRate);
    std::vector<float> echo(n, 0.0f);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            size_t j = (i + n - delay) % n;
            echo[i] = wet.x[i] + 0.35f * echo[j];
        }
    std::vector<float> mix(n);
    for (size_t i = 0; i < n; ++i) mix[i] = dry.x[i] + 0.8f * echo[i];
    circularLowPass(mix, 9000.0);
    normalise(mix, 0.5f);

    host::AudioClip clip;
    clip.name = "MusicLoop";
    clip.sampleRate = kRate;
    clip.samples = std::move(mix);
    return clip;
}

std::shared_ptr<const host::AudioClip> engineLoopClip() {
    static const std::shared_ptr<const host::AudioClip> clip =
        std::make_shared<host::AudioClip>(makeEngineLoop());
    return clip;
}

std::shared_ptr<const host::AudioClip> musicLoopClip() {
    static const std::shared_ptr<const host::AudioClip> clip =
        std::make_shared<host::AudioClip>(makeMusicLoop());
    return clip;
}
