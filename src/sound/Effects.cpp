#include "sound/Effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "sound/Dsp.h"
#include "sound/Loop.h"

namespace sound {

namespace {

constexpr int kRate = 44100;      ///< one-shots and the squeal, Hz
constexpr int kNoiseRate = 22050; ///< wind and crowd: soft noise needs no more, Hz

host::AudioClip clipOf(const char* name, int rate, std::vector<float> samples) {
    host::AudioClip c;
    c.name = name;
    c.sampleRate = rate;
    c.samples = std::move(samples);
    return c;
}

std::vector<float> blank(double seconds, int rate) {
    return std::vector<float>(size_t(seconds * rate), 0.0f);
}

/// Short fades at both ends so a one-shot starts and stops without a click.
void fadeEnds(std::vector<float>& x, int rate, double inSec = 0.002, double outSec = 0.01) {
    const size_t in = std::min(x.size(), size_t(inSec * rate)),
                 out = std::min(x.size(), size_t(outSec * rate));
    for (size_t i = 0; i < in; ++i) x[i] *= float(i) / float(in);
    for (size_t i = 0; i < out; ++i) x[x.size() - 1 - i] *= float(i) / float(out);
}

/// A filter run round a loop twice, writing the second time, so its end meets its start.
void circular(std::vector<float>& x, Biquad f) {
    for (float v : x) f.process(v);
    for (float& v : x) v = f.process(v);
}

/// A slow wobble that repeats a whole number of times in a loop of `n` samples.
double wobble(size_t i, size_t n, int cycles, double phase) {
    return std::sin(2.0 * kPi * cycles * double(i) / double(n) + phase);
}

/// A tone with a quick attack and an exponential decay, added at `at` seconds.
void ring(std::vector<float>& x, int rate, double at, double hz, double decaySec, float volume) {
    size_t start = size_t(at * rate);
    for (size_t i = start; i < x.size(); ++i) {
        double t = double(i - start) / rate;
        double attack = std::min(1.0, t / 0.002);
        x[i] += float(volume * attack * std::exp(-t / decaySec) * std::sin(2.0 * kPi * hz * t));
    }
}

} // namespace

host::AudioClip uiClick() {
    auto x = blank(0.045, kRate);
    Noise n(0xC11Cu);
    Biquad band;
    band.bandPass(3200.0, 1.5, kRate);
    for (size_t i = 0; i < x.size(); ++i) {
        double t = double(i) / kRate;
        x[i] = float(0.5 * band.process(n.next()) * std::exp(-t / 0.004));
    }
    ring(x, kRate, 0.0, 1850.0, 0.006, 0.35f);
    fadeEnds(x, kRate, 0.0005, 0.01);
    normalise(x, 0.45f);
    return clipOf("UiClick", kRate, std::move(x));
}

host::AudioClip cashRegister() {
    auto x = blank(0.95, kRate);
    Noise n(0xCA5Eu);
    Biquad thud;
    thud.lowPass(900.0, 0.9, kRate);
    // The drawer: two short mechanical knocks.
    for (double at : {0.0, 0.05}) {
        size_t s = size_t(at * kRate);
        for (size_t i = s; i < x.size() && i < s + size_t(0.03 * kRate); ++i) {
            double t = double(i - s) / kRate;
            x[i] += float(0.8 * thud.process(n.next()) * std::exp(-t / 0.008));
        }
    }
    // The bell: two bright partials that ring on.
    ring(x, kRate, 0.09, 2637.0, 0.28, 0.42f);
    ring(x, kRate, 0.09, 3951.0, 0.18, 0.22f);
    ring(x, kRate, 0.09, 5274.0, 0.08, 0.10f);
    fadeEnds(x, kRate);
    normalise(x, 0.6f);
    return clipOf("Cash", kRate, std::move(x));
}

host::AudioClip fanfare() {
    auto x = blank(1.9, kRate);
    // C5 E5 G5, then a held C6 over a G4-C5 chord: a bright, short rise.
    struct Note {
        double at, length, hz;
        float volume;
    };
    const Note notes[] = {{0.00, 0.16, 523.25, 0.5f}, {0.17, 0.16, 659.26, 0.5f}, {0.34, 0.16, 783.99, 0.55f},
                          {0.52, 1.20, 1046.5, 0.6f}, {0.52, 1.20, 783.99, 0.3f}, {0.52, 1.20, 523.25, 0.3f}};
    for (const Note& note : notes) {
        size_t s = size_t(note.at * kRate), len = size_t((note.length + 0.15) * kRate);
        for (size_t i = 0; i < len && s + i < x.size(); ++i) {
            double t = double(i) / kRate;
            double env =
                std::min(1.0, t / 0.02) * (t < note.length ? 1.0 : std::exp(-(t - note.length) / 0.05));
            // Brass-like: odd and even harmonics, brighter as the note swells.
            double p = 2.0 * kPi * note.hz * t, vib = 1.0 + 0.004 * std::sin(2.0 * kPi * 5.5 * t);
            double v = std::sin(p * vib) + 0.5 * std::sin(2 * p * vib) + 0.3 * std::sin(3 * p * vib) +
                       0.15 * std::sin(4 * p * vib);
            x[s + i] += float(note.volume * env * v * 0.4);
        }
    }
    fadeEnds(x, kRate);
    normalise(x, 0.6f);
    return clipOf("Fanfare", kRate, std::move(x));
}

namespace {
host::AudioClip beep(const char* name, double hz, double seconds) {
    auto x = blank(seconds, kRate);
    for (size_t i = 0; i < x.size(); ++i) {
        double t = double(i) / kRate;
        double env = std::min(1.0, t / 0.005) * std::min(1.0, (seconds - t) / 0.03);
        x[i] = float(env * (std::sin(2.0 * kPi * hz * t) + 0.2 * std::sin(4.0 * kPi * hz * t)));
    }
    normalise(x, 0.5f);
    return clipOf(name, kRate, std::move(x));
}
} // namespace

host::AudioClip amberBeep() {
    return beep("Amber", 880.0, 0.2);
}

host::AudioClip greenBeep() {
    return beep("Green", 1760.0, 0.5);
}

host::AudioClip shiftClunk() {
    auto x = blank(0.14, kRate);
    ring(x, kRate, 0.0, 95.0, 0.03, 0.9f);
    Noise n(0x5A1Fu);
    Biquad tick;
    tick.bandPass(3400.0, 3.0, kRate);
    for (size_t i = 0; i < x.size(); ++i) {
        double t = double(i) / kRate;
        x[i] += float(0.9 * tick.process(n.next()) * std::exp(-t / 0.006));
    }
    fadeEnds(x, kRate, 0.0005, 0.02);
    normalise(x, 0.55f);
    return clipOf("ShiftClunk", kRate, std::move(x));
}

namespace {
/// Noise through a band-pass whose centre and loudness follow time: `centre(t)` in Hz,
/// `level(t)` 0 to 1, for `seconds`.
template <class Centre, class Level>
std::vector<float> sweptNoise(double seconds, std::uint32_t seed, double q, Centre centre, Level level) {
    auto x = blank(seconds, kRate);
    Noise n(seed);
    Biquad band;
    for (size_t i = 0; i < x.size(); ++i) {
        double t = double(i) / kRate;
        if (i % 32 == 0) band.bandPass(centre(t), q, kRate);
        x[i] = float(band.process(n.next()) * level(t));
    }
    fadeEnds(x, kRate);
    return x;
}
} // namespace

host::AudioClip blowOff() {
    // The valve's hiss falls in pitch as the pressure goes ("pssh").
    auto x = sweptNoise(
        0.55, 0xB10Fu, 1.4, [](double t) { return 1400.0 + 3600.0 * std::exp(-t / 0.15); },
        [](double t) { return std::min(1.0, t / 0.01) * std::exp(-t / 0.16); });
    normalise(x, 0.5f);
    return clipOf("BlowOff", kRate, std::move(x));
}

host::AudioClip whoosh() {
    // Rising as it comes, falling as it goes: a pass-by.
    auto near = [](double t) { return std::exp(-std::pow((t - 0.35) / 0.16, 2.0)); };
    auto x = sweptNoise(
        1.0, 0x3005u, 0.8, [&](double t) { return 500.0 + 2200.0 * near(t); },
        [&](double t) { return (0.1 + near(t)) * std::min(1.0, (1.0 - t) / 0.3); });
    normalise(x, 0.6f);
    return clipOf("Whoosh", kRate, std::move(x));
}

host::AudioClip tyreSqueal() {
    // 1.5 s; every tone runs whole cycles in it, the noise is filtered round the loop.
    const double seconds = 1.5;
    auto x = blank(seconds, kRate);
    const size_t n = x.size();
    const double f0 = 1180.0; // x 1.5 s: whole cycles
    Noise rnd(0x5E1Eu);
    std::vector<float> hiss(n);
    for (float& v : hiss) v = rnd.next();
    Biquad band;
    band.bandPass(2600.0, 1.2, kRate);
    circular(hiss, band);
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        // The squeal wavers as the rubber grips and slips.
        double f = f0 * (1.0 + 0.03 * wobble(i, n, 9, 0.3) + 0.015 * wobble(i, n, 23, 1.1));
        phase += f / kRate;
        double p = 2.0 * kPi * phase;
        double amp = 0.75 + 0.25 * wobble(i, n, 6, 2.0);
        x[i] = float(amp * (std::sin(p) + 0.45 * std::sin(2 * p) + 0.2 * std::sin(3 * p)) + 0.6 * hiss[i]);
    }
    // Start where the wave moves least, so the wrap is one of its calmest steps.
    size_t calm = 1;
    for (size_t i = 1; i < n / 8; ++i)
        if (std::fabs(x[i] - x[i - 1]) < std::fabs(x[calm] - x[calm - 1])) calm = i;
    std::rotate(x.begin(), x.begin() + std::ptrdiff_t(calm), x.end());
    normalise(x, 0.5f);
    return clipOf("TyreSqueal", kRate, std::move(x));
}

host::AudioClip wind() {
    auto x = blank(3.0, kNoiseRate);
    Noise rnd(0x3141u);
    for (float& v : x) v = rnd.next();
    Biquad low;
    low.lowPass(700.0, 0.6, kNoiseRate);
    circular(x, low);
    circularLowPass(x, 1200.0, kNoiseRate);
    // Gusts: slow swells that repeat with the loop.
    for (size_t i = 0; i < x.size(); ++i) x[i] *= float(0.8 + 0.2 * wobble(i, x.size(), 2, 0.0));
    normalise(x, 0.5f);
    return clipOf("Wind", kNoiseRate, std::move(x));
}

host::AudioClip crowd() {
    const double seconds = 6.0;
    auto x = blank(seconds, kNoiseRate);
    const size_t n = x.size();
    Noise rnd(0xC20Du);
    // Many voices: noise through a talking voice's formants, each swelling and fading
    // at its own slow pace.
    const double formants[] = {420, 650, 900, 1250, 1700, 2300, 550, 1050};
    for (size_t v = 0; v < std::size(formants); ++v) {
        std::vector<float> voice(n);
        for (float& s : voice) s = rnd.next();
        Biquad band;
        band.bandPass(formants[v], 3.0, kNoiseRate);
        circular(voice, band);
        for (size_t i = 0; i < n; ++i) {
            double chatter =
                0.5 + 0.5 * wobble(i, n, 7 + int(v) * 3, double(v)) * wobble(i, n, 2 + int(v), 0.5);
            x[i] += float(voice[i] * chatter);
        }
    }
    // A cheer swells up once a loop.
    for (size_t i = 0; i < n; ++i)
        x[i] *= float(0.75 + 0.25 * std::pow(0.5 + 0.5 * wobble(i, n, 1, -1.2), 3.0));
    normalise(x, 0.45f);
    return clipOf("Crowd", kNoiseRate, std::move(x));
}

} // namespace sound
