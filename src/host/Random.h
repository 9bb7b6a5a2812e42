// Seeded random numbers that give the same draws on every platform and standard
// library (a PCG32 generator with rejection sampling; no <random> distributions), and
// a hash for what must be scattered the same way every time.
#pragma once

#include <cstdint>

namespace host {

/// A small deterministic hash of (i, salt) in [0, 1), in steps of 1/65536: scenery
/// and sky scattered by it come out the same on every run and platform.
inline float hash01(int i, int salt) {
    std::uint32_t h = std::uint32_t(i) * 0x9E3779B1u + std::uint32_t(salt) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return float(h & 0xFFFFu) / 65536.0f;
}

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
