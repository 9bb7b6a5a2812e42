#include "host/Random.h"

namespace host {

// PCG32 (O'Neill), XSH-RR output; fixed stream constant so a seed alone names the sequence.
void Random::reseed(std::uint64_t seed) {
    state_ = 0;
    inc_ = (0xda3e39cb94b95bdbULL << 1u) | 1u;
    nextU32();
    state_ += seed;
    nextU32();
}

std::uint32_t Random::nextU32() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto n = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Reject the low values that would make some results more likely than others.
    std::uint32_t threshold = (0u - n) % n;
    for (;;) {
        std::uint32_t r = nextU32();
        if (r >= threshold) return static_cast<int>(static_cast<std::int64_t>(minInclusive) + r % n);
    }
}

float Random::value() {
    return static_cast<float>(nextU32() >> 8) * (1.0f / 16777216.0f);
}

} // namespace host
