#include "content/Sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 44100;      ///< engine loop, Hz
constexpr int kMusicRate = 22050; ///< music (soft, low-passed at 9 kHz: half the rate is plenty), Hz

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
void circularLowPass(std::vector<float>& x, double cutoffHz, int rate) {
    if (x.empty()) return;
    const float a = float(1.0 - std::exp(-2.0 * kPi * cutoffHz / rate));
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
    circularLowPass(noise, 1800.0, kRate);
    circularLowPass(noise, 2400.0, kRate);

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
    explicit Wavetable(const std::vector<double>& harmonics, size_t size = 2048) : t(size + 1) {
        for (size_t i = 0; i <= size; ++i) {
            double p = 2.0 * kPi * double(i) / double(size), v = 0.0;
            for (size_t h = 0; h < harmonics.size(); ++h) v += harmonics[h] * std::sin(double(h + 1) * p);
            t[i] = float(v);
        }
    }
    /// Phase in [0, 1).
    float at(double phase) const {
        double x = phase * double(t.size() - 1);
        size_t i = size_t(x);
        float f = float(x - double(i));
        return t[i] + (t[i + 1] - t[i]) * f;
    }
};

/// A running phase in [0, 1) for an oscillator of `hz`.
struct Phase {
    double p = 0.0, step;
    explicit Phase(double hz, double start = 0.0) : p(start), step(hz / kMusicRate) {}
    double next() {
        double now = p;
        p += step;
        if (p >= 1.0) p -= 1.0;
        return now;
    }
};

double noteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

/// A looped buffer: whatever rings past the end comes back at the start.
struct Loop {
    std::vector<float> x;
    explicit Loop(size_t n) : x(n) {}
    /// Index of sample `i` of the loop (any integer).
    size_t wrap(long i) const {
        long n = long(x.size());
        return size_t(((i % n) + n) % n);
    }
    /// Adds `count` samples from `gen(k)` starting at sample `start`.
    template <class Gen> void add(long start, long count, Gen&& gen) {
        size_t j = wrap(start);
        for (long k = 0; k < count; ++k) {
            x[j] += gen(k);
            if (++j == x.size()) j = 0;
        }
    }
};

void tone(Loop& out, const Wavetable& w, double startSec, double lengthSec, double hz, float volume,
          double attack, double release, double detune = 0.0) {
    const long hold = std::lround(lengthSec * kMusicRate);
    const long len = std::lround((lengthSec + release) * kMusicRate);
    // Envelopes by running products instead of exp() per sample: the same curve, cheaper.
    const double fall = std::exp(-1.0 / (release * 0.3 * kMusicRate));
    const double rise = 1.0 / (attack * kMusicRate);
    double env = 1.0;
    Phase a(hz), b(hz * (1.0 + detune), 0.25);
    out.add(std::lround(startSec * kMusicRate), len, [&](long i) {
        if (i > hold) env *= fall;
        double v = detune != 0.0 ? 0.5 * (w.at(a.next()) + w.at(b.next())) : w.at(a.next());
        return float(v * env * std::min(1.0, double(i) * rise)) * volume;
    });
}

void pluck(Loop& out, const Wavetable& w, double startSec, double hz, float volume, double decay) {
    const double fall = std::exp(-1.0 / (decay * kMusicRate));
    const double rise = 1.0 / (0.004 * kMusicRate);
    double env = 1.0;
    Phase a(hz);
    out.add(std::lround(startSec * kMusicRate), std::lround(decay * 5.0 * kMusicRate), [&](long i) {
        float v = float(w.at(a.next()) * env * std::min(1.0, double(i) * rise)) * volume;
        env *= fall;
        return v;
    });
}

} // namespace

host::AudioClip makeMusicLoop() {
    // 16 bars of 4/4 at 120 BPM: 32 s. Chords change every two bars.
    const double beat = 0.5, bar = 4 * beat;
    const size_t n = size_t(16 * bar * kMusicRate);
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
    const Wavetable sine({1.0});
    auto kick = [&](double at, float vol) {
        double phase = 0.0, sweep = 1.0, body = 1.0;
        const double sweepFall = std::exp(-1.0 / (0.03 * kMusicRate)),
                     bodyFall = std::exp(-1.0 / (0.16 * kMusicRate));
        dry.add(std::lround(at * kMusicRate), long(0.45 * kMusicRate), [&](long) {
            float v = sine.at(phase) * float(body) * vol;
            phase += (45.0 + 75.0 * sweep) / kMusicRate;
            if (phase >= 1.0) phase -= 1.0;
            sweep *= sweepFall;
            body *= bodyFall;
            return v;
        });
    };
    auto snare = [&](double at, float vol) {
        float prev = 0.0f;
        double rattle = 1.0, tone = 1.0;
        const double rattleFall = std::exp(-1.0 / (0.07 * kMusicRate)),
                     toneFall = std::exp(-1.0 / (0.04 * kMusicRate));
        Phase p(185.0);
        dry.add(std::lround(at * kMusicRate), long(0.3 * kMusicRate), [&](long) {
            float w = rnd.next();
            float hp = w - prev * 0.6f;
            prev = w;
            float v = float(hp * rattle * 0.55 + sine.at(p.next()) * tone * 0.4) * vol;
            rattle *= rattleFall;
            tone *= toneFall;
            return v;
        });
    };
    auto hat = [&](double at, float vol, double decay) {
        float prev = 0.0f;
        double env = 1.0;
        const double fall = std::exp(-1.0 / (decay * kMusicRate));
        dry.add(std::lround(at * kMusicRate), long(decay * 6 * kMusicRate), [&](long) {
            float w = rnd.next();
            float v = float((w - prev) * env) * vol;
            prev = w;
            env *= fall;
            return v;
        });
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
    const size_t delay = size_t(0.75 * beat * kMusicRate);
    std::vector<float> echo(n, 0.0f);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0, j = n - delay; i < n; ++i) {
            echo[i] = wet.x[i] + 0.35f * echo[j];
            if (++j == n) j = 0;
        }
    std::vector<float> mix(n);
    for (size_t i = 0; i < n; ++i) mix[i] = dry.x[i] + 0.8f * echo[i];
    circularLowPass(mix, 9000.0, kMusicRate);
    normalise(mix, 0.5f);

    host::AudioClip clip;
    clip.name = "MusicLoop";
    clip.sampleRate = kMusicRate;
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
