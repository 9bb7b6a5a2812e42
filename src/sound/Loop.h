// A looped buffer that sounds are laid into (whatever rings past the end comes back
// at the start), and the passes that keep a loop seamless: a low-pass run round the
// loop, a level set without a DC offset.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "sound/Dsp.h"

namespace sound {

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

/// A one-pole low-pass run round a loop: the first pass only settles the filter on
/// the loop's end, the second writes, so the end meets the start. `y` carries the
/// filter from one pass to the next (passes may run as separate steps).
inline void circularLowPassPass(std::vector<float>& x, double cutoffHz, int rate, bool write, float& y) {
    const float a = float(1.0 - std::exp(-2.0 * kPi * cutoffHz / rate));
    for (float& v : x) {
        y += a * (v - y);
        if (write) v = y;
    }
}

inline void circularLowPass(std::vector<float>& x, double cutoffHz, int rate) {
    float y = 0.0f;
    circularLowPassPass(x, cutoffHz, rate, false, y);
    circularLowPassPass(x, cutoffHz, rate, true, y);
}

/// Removes the offset and scales the loudest sample to `peak`.
inline void normalise(std::vector<float>& x, float peak) {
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

} // namespace sound
