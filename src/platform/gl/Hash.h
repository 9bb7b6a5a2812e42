// 64-bit hashing of matrices and material values: the still-scenery batch is built
// again only when the hash of what it holds changes.
#pragma once

#include <cstdint>
#include <cstring>

#include "host/Math.h"

namespace gl {

constexpr std::uint64_t kHashSeed = 1469598103934665603ull;

inline std::uint64_t hashMix(std::uint64_t h, std::uint64_t v) {
    // FNV-style mixing of 64-bit words.
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}
inline std::uint64_t hashFloat(std::uint64_t h, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return hashMix(h, bits);
}
inline std::uint64_t hashMatrix(const host::Mat4& m) {
    std::uint64_t h = kHashSeed;
    for (float f : m.m) h = hashFloat(h, f);
    return h;
}

} // namespace gl
