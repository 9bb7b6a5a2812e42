// The small building blocks every sound here is made of: a repeatable noise, a
// one-pole smoother and a two-pole filter. Header-only; the same numbers on every
// platform (no fast-math, no platform random).
#pragma once

#include <cmath>
#include <cstdint>

namespace sound {

inline constexpr double kPi = 3.14159265358979323846;

/// xorshift32 noise in [-1, 1).
struct Noise {
    std::uint32_t s;
    explicit Noise(std::uint32_t seed = 1) : s(seed ? seed : 1) {}
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return float(s >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
    /// In [0, 1).
    float unit() { return 0.5f * (next() + 1.0f); }
};

/// y follows x with a time constant: a smoother for control values and a gentle low-pass.
struct OnePole {
    float a = 1.0f;
    float y = 0.0f;
    OnePole() = default;
    OnePole(double seconds, int sampleRate) { setTime(seconds, sampleRate); }
    void setTime(double seconds, int sampleRate) {
        a = seconds > 0.0 ? float(1.0 - std::exp(-1.0 / (seconds * sampleRate))) : 1.0f;
    }
    void setCutoff(double hz, int sampleRate) { a = float(1.0 - std::exp(-2.0 * kPi * hz / sampleRate)); }
    float process(float x) { return y += a * (x - y); }
};

/// A two-pole filter (the usual cookbook forms), transposed direct form II.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float z1 = 0, z2 = 0;

    void lowPass(double hz, double q, int sampleRate) { set(hz, q, sampleRate, 0); }
    void bandPass(double hz, double q, int sampleRate) { set(hz, q, sampleRate, 1); }
    void highPass(double hz, double q, int sampleRate) { set(hz, q, sampleRate, 2); }
    float process(float x) {
        float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }

private:
    void set(double hz, double q, int sampleRate, int kind) {
        double w = 2.0 * kPi * std::fmin(hz, 0.45 * sampleRate) / sampleRate;
        double c = std::cos(w), alpha = std::sin(w) / (2.0 * q), n = 1.0 + alpha;
        double nb0, nb1, nb2;
        if (kind == 0) {
            nb0 = (1 - c) / 2, nb1 = 1 - c, nb2 = (1 - c) / 2;
        } else if (kind == 1) {
            nb0 = alpha, nb1 = 0, nb2 = -alpha;
        } else {
            nb0 = (1 + c) / 2, nb1 = -(1 + c), nb2 = (1 + c) / 2;
        }
        b0 = float(nb0 / n), b1 = float(nb1 / n), b2 = float(nb2 / n);
        a1 = float(-2.0 * c / n), a2 = float((1.0 - alpha) / n);
    }
};

} // namespace sound
