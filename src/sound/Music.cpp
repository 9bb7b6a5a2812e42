/*
 * Builds the looping background tune as a chain of small steps, so that a caller can spread the
 * work out. All the steps share one Score: the chord steps lay pads and arpeggio into its wet loop
 * and bass into its dry loop, and the drum steps add to the dry loop. The wet loop is then echoed,
 * mixed with the dry one, low-passed, levelled and moved into the clip. The steps must run once
 * each in the order they are pushed, because each later stage reads what the earlier ones left in
 * the Score.
 */
#include "sound/Music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "sound/Dsp.h"
#include "sound/Loop.h"

namespace sound {

namespace {

constexpr int kRate = 22050; ///< soft, low-passed at 9 kHz: half the usual rate is plenty, Hz

/// A single-cycle wave of harmonics with the given amplitudes, read with linear interpolation.
struct Wavetable {
    std::vector<float> t;
    // The table has one entry more than the cycle, repeating its start, so that interpolation from
    // the last step has a right-hand neighbour without wrapping.
    explicit Wavetable(const std::vector<double>& harmonics, size_t size = 2048) : t(size + 1) {
        for (size_t i = 0; i <= size; ++i) {
            double p = 2.0 * kPi * double(i) / double(size), v = 0.0;
            for (size_t h = 0; h < harmonics.size(); ++h) v += harmonics[h] * std::sin(double(h + 1) * p);
            t[i] = float(v);
        }
    }
    /// Phase in [0, 1).
    float at(double phase) const {
        // A phase of exactly 1 would give i = size and read t[i + 1] past the end, so callers must
        // wrap first.
        double x = phase * double(t.size() - 1);
        size_t i = size_t(x);
        float f = float(x - double(i));
        return t[i] + (t[i + 1] - t[i]) * f;
    }
};

/// A running phase in [0, 1) for an oscillator of `hz`.
struct Phase {
    double p = 0.0, step;
    // One subtraction in next() is enough to wrap only while hz stays below kRate, which keeps the
    // step under 1.
    explicit Phase(double hz, double start = 0.0) : p(start), step(hz / kRate) {}
    double next() {
        double now = p;
        p += step;
        if (p >= 1.0) p -= 1.0;
        return now;
    }
};

// MIDI note 69 is the A at 440 Hz and twelve semitones double the pitch, so note 57 gives 220 Hz.
double noteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Attack and release are divisors and must be above zero. The release decays with a time constant
// of 0.3 of its length, so it has fallen to about 4 % when the note is cut off. With a detune, a
// second oscillator starts a quarter cycle on and the pair is halved, which keeps the level while
// the two slowly beat.
void tone(Loop& out, const Wavetable& w, double startSec, double lengthSec, double hz, float volume,
          double attack, double release, double detune = 0.0) {
    const long hold = std::lround(lengthSec * kRate);
    const long len = std::lround((lengthSec + release) * kRate);
    // Envelopes by running products instead of exp() per sample: the same curve, cheaper.
    const double fall = std::exp(-1.0 / (release * 0.3 * kRate));
    const double rise = 1.0 / (attack * kRate);
    double env = 1.0;
    Phase a(hz), b(hz * (1.0 + detune), 0.25);
    out.add(std::lround(startSec * kRate), len, [&](long i) {
        if (i > hold) env *= fall;
        double v = detune != 0.0 ? 0.5 * (w.at(a.next()) + w.at(b.next())) : w.at(a.next());
        return float(v * env * std::min(1.0, double(i) * rise)) * volume;
    });
}

// The 4 ms ramp avoids a click at the start, and stopping after five time constants leaves under 1
// % of the level to cut off.
void pluck(Loop& out, const Wavetable& w, double startSec, double hz, float volume, double decay) {
    const double fall = std::exp(-1.0 / (decay * kRate));
    const double rise = 1.0 / (0.004 * kRate);
    double env = 1.0;
    Phase a(hz);
    out.add(std::lround(startSec * kRate), std::lround(decay * 5.0 * kRate), [&](long i) {
        float v = float(w.at(a.next()) * env * std::min(1.0, double(i) * rise)) * volume;
        env *= fall;
        return v;
    });
}

/// What the steps share while the music is being made.
struct Score {
    static constexpr double beat = 0.5, bar = 4 * beat; ///< 120 BPM, seconds
    // 16 bars of 2 s at 22050 Hz make 705600 samples, or 32 s.
    static constexpr size_t n = size_t(16 * bar * kRate);
    Loop dry{n}, wet{n};
    std::vector<float> echo, mix;
    float lowPass = 0.0f; ///< the final low-pass's state between its two passes
    const Wavetable pad{{1.0, 0.5, 0.3, 0.16, 0.09, 0.05}};
    const Wavetable bassWave{{1.0, 0.35, 0.12}};
    const Wavetable bell{{1.0, 0.0, 0.11, 0.0, 0.04}};
    const Wavetable sine{{1.0}};
    // Snare and hat both draw from this one generator, so adding or moving a hit changes the noise
    // of those made after it.
    Noise rnd{0xD2B5};
    // A minor: Am F C G Am F Dm E (the E leads back to the start).
    const std::array<std::array<int, 3>, 8> chords = {{{57, 60, 64},
                                                       {53, 57, 60},
                                                       {55, 60, 64},
                                                       {55, 59, 62},
                                                       {57, 60, 64},
                                                       {53, 57, 60},
                                                       {53, 57, 62},
                                                       {56, 59, 64}}};
    // Bass notes as MIDI numbers, one for each entry of chords.
    const std::array<int, 8> roots = {45, 41, 48, 43, 45, 41, 38, 40};

    void chord(size_t c) {
        // A chord lasts two bars, so the eight of them fill the loop exactly. The pad holds for
        // 3.9 s and releases over 0.8 s, overlapping the next chord; the last one wraps round into
        // the first.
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
        // Indices into the chord's three notes, played an octave up: for the first chord, s = 1
        // picks 60 + 12 = 72.
        const std::array<int, 8> order = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int s = 0; s < 16; ++s) {
            int note = chords[c][size_t(order[size_t(s % 8)])] + 12;
            pluck(wet, bell, t0 + s * beat * 0.5, noteHz(note), arpVolume, 0.22);
        }
    }

    // The pitch drops from 120 Hz towards 45 Hz with a 30 ms time constant. The step changes at
    // every sample, so the phase is kept by hand here instead of in a Phase.
    void kick(double at, float vol) {
        double phase = 0.0, sweep = 1.0, body = 1.0;
        const double sweepFall = std::exp(-1.0 / (0.03 * kRate)), bodyFall = std::exp(-1.0 / (0.16 * kRate));
        dry.add(std::lround(at * kRate), long(0.45 * kRate), [&](long) {
            float v = sine.at(phase) * float(body) * vol;
            phase += (45.0 + 75.0 * sweep) / kRate;
            if (phase >= 1.0) phase -= 1.0;
            sweep *= sweepFall;
            body *= bodyFall;
            return v;
        });
    }
    void snare(double at, float vol) {
        float prev = 0.0f;
        double rattle = 1.0, ring = 1.0;
        const double rattleFall = std::exp(-1.0 / (0.07 * kRate)), ringFall = std::exp(-1.0 / (0.04 * kRate));
        Phase p(185.0);
        dry.add(std::lround(at * kRate), long(0.3 * kRate), [&](long) {
            float w = rnd.next();
            // Subtracting part of the previous sample thins the lows of the noise; the 185 Hz ring
            // supplies the drum's body and dies away sooner than the rattle.
            float hp = w - prev * 0.6f;
            prev = w;
            float v = float(hp * rattle * 0.55 + sine.at(p.next()) * ring * 0.4) * vol;
            rattle *= rattleFall;
            ring *= ringFall;
            return v;
        });
    }
    void hat(double at, float vol, double decay) {
        float prev = 0.0f;
        double env = 1.0;
        const double fall = std::exp(-1.0 / (decay * kRate));
        dry.add(std::lround(at * kRate), long(decay * 6 * kRate), [&](long) {
            float w = rnd.next();
            // The full difference removes the noise's lowest frequencies altogether, so the hat is
            // thinner than the snare.
            float v = float((w - prev) * env) * vol;
            prev = w;
            env *= fall;
            return v;
        });
    }
    void drums(int b) {
        double t0 = b * bar;
        kick(t0, 0.55f);
        kick(t0 + 2 * beat, 0.5f);
        if (b % 2 == 1) kick(t0 + 3.5 * beat, 0.35f);
        snare(t0 + beat, 0.22f);
        snare(t0 + 3 * beat, 0.22f);
        // Off-beat eighths are the louder ones.
        for (int e = 0; e < 8; ++e) hat(t0 + e * beat * 0.5, e % 2 ? 0.07f : 0.04f, 0.025);
        if (b % 4 == 3) hat(t0 + 3.5 * beat, 0.06f, 0.12);
    }
    /// A soft dotted-eighth echo on the chords and the arpeggio, wrapped round the loop.
    void echoPass(int pass) {
        const size_t delay = size_t(0.75 * beat * kRate);
        if (pass == 0) echo.assign(n, 0.0f);
        // The read position starts one delay before the loop's end. In pass 0 it finds silence
        // there; in pass 1 it finds the tail left by pass 0, so the echoes of the last bar carry
        // into the first. Clearing the buffer again in pass 1 would lose that join.
        for (size_t i = 0, j = n - delay; i < n; ++i) {
            echo[i] = wet.x[i] + 0.35f * echo[j];
            if (++j == n) j = 0;
        }
    }
};

} // namespace

ClipJob musicJob() {
    ClipJob job;
    job.clip->name = "Music";
    job.clip->sampleRate = kRate;
    auto s = std::make_shared<Score>();
    for (size_t c = 0; c < 8; ++c) job.steps.push_back([s, c] { s->chord(c); });
    // Drums in bar order: the shared noise runs on through them.
    for (int b = 0; b < 16; b += 4)
        job.steps.push_back([s, b] {
            for (int k = b; k < b + 4; ++k) s->drums(k);
        });
    job.steps.push_back([s] { s->echoPass(0); });
    job.steps.push_back([s] { s->echoPass(1); });
    job.steps.push_back([s] {
        s->mix.resize(Score::n);
        // The echo buffer already contains the wet signal itself, so wet is not added separately.
        for (size_t i = 0; i < Score::n; ++i) s->mix[i] = s->dry.x[i] + 0.8f * s->echo[i];
        s->echo = {};
    });
    job.steps.push_back([s] { circularLowPassPass(s->mix, 9000.0, kRate, false, s->lowPass); });
    job.steps.push_back([s] { circularLowPassPass(s->mix, 9000.0, kRate, true, s->lowPass); });
    job.steps.push_back([s, clip = job.clip] {
        // Levelling comes last because the low-pass changes the peaks.
        normalise(s->mix, 0.85f);
        clip->samples = std::move(s->mix);
    });
    return job;
}

} // namespace sound
