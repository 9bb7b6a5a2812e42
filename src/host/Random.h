// Seeded random numbers that give the same draws on every platform and standard
// library (a PCG32 generator with rejection sampling; no <random> distributions).
#pragma once

#include <cstdint>

namespace host {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint32_t nextU32();
    /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    /// Uniform float in [0, 1).
    float value();

    /// The generator's whole state: a replay records it and a re-run restores it, so the
    /// same draws come out again.
    std::uint64_t state() const { return state_; }
    void restoreState(std::uint64_t state) { state_ = state; }

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

} // namespace host
