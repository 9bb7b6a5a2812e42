// Measuring sounds in tests: the power of one frequency (Goertzel), loudness, and the
// step where a loop wraps against its own steps.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace measure {

inline constexpr double kPi = 3.14159265358979323846;

/// Power of `hz` in `x` (sampled at `rate`), per sample, Hann-windowed.
inline double power(const std::vector<float>& x, int rate, double hz) {
    const double w = 2.0 * kPi * hz / rate, k = 2.0 * std::cos(w);
    double s1 = 0, s2 = 0;
    const size_t n = x.size();
    for (size_t i = 0; i < n; ++i) {
        double hann = 0.5 - 0.5 * std::cos(2.0 * kPi * double(i) / double(n - 1));
        double s0 = x[i] * hann + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return (s1 * s1 + s2 * s2 - k * s1 * s2) / double(n);
}

/// The frequency of the strongest line between `lo` and `hi`, on a grid of `step` Hz.
inline double strongest(const std::vector<float>& x, int rate, double lo, double hi, double step) {
    double best = lo, bestPower = -1.0;
    for (double f = lo; f <= hi; f += step)
        if (double p = power(x, rate, f); p > bestPower) bestPower = p, best = f;
    return best;
}

inline double rms(const std::vector<float>& x, size_t from = 0, size_t to = size_t(-1)) {
    to = std::min(to, x.size());
    double e = 0.0;
    for (size_t i = from; i < to; ++i) e += double(x[i]) * x[i];
    return to > from ? std::sqrt(e / double(to - from)) : 0.0;
}

inline double peak(const std::vector<float>& x) {
    double p = 0.0;
    for (float v : x) p = std::max(p, double(std::fabs(v)));
    return p;
}

/// The jump from the last sample back to the first, over the 99th percentile of the
/// loop's own steps: 1 or less is seamless.
inline double seamRatio(const std::vector<float>& x) {
    std::vector<float> steps;
    for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
    std::sort(steps.begin(), steps.end());
    float p99 = steps[steps.size() * 99 / 100];
    return p99 > 0.0f ? std::fabs(x.front() - x.back()) / p99 : 0.0;
}

/// Band energies (log) of `x` on a fixed set of bands: a coarse outline of a sound's colour, for comparing
/// two sounds.
inline std::vector<double> bands(const std::vector<float>& x, int rate) {
    std::vector<double> out;
    for (double f = 60.0; f < 8000.0; f *= 1.25) {
        double sum = 0.0;
        for (int k = 0; k < 16; ++k) sum += power(x, rate, f * std::pow(1.25, k / 16.0));
        out.push_back(10.0 * std::log10(sum / 16.0 + 1e-12));
    }
    return out;
}

/// Mean absolute difference of two band spectra after removing their mean level, dB.
inline double bandDistance(const std::vector<double>& a, const std::vector<double>& b) {
    double ma = 0, mb = 0;
    for (size_t i = 0; i < a.size(); ++i) ma += a[i], mb += b[i];
    ma /= double(a.size()), mb /= double(b.size());
    double d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += std::fabs((a[i] - ma) - (b[i] - mb));
    return d / double(a.size());
}

} // namespace measure
