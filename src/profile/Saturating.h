// Integer arithmetic for balances and prices that stops at the ends of the 32-bit
// range instead of wrapping: profile values are untrusted, and signed overflow is
// undefined behaviour. Float-to-int conversions of NaN or huge values are guarded too.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Saturating {

inline constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

/// `v` clamped to the 32-bit range.
constexpr std::int32_t clampToInt32(std::int64_t v) {
    return v < kMin ? kMin : v > kMax ? kMax : static_cast<std::int32_t>(v);
}

} // namespace Saturating

/// a + b, stopping at the largest or smallest 32-bit value instead of wrapping.
constexpr std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    return Saturating::clampToInt32(std::int64_t(a) + std::int64_t(b));
}

/// a - b, stopping at the ends of the 32-bit range.
constexpr std::int32_t saturatingSub(std::int32_t a, std::int32_t b) {
    return Saturating::clampToInt32(std::int64_t(a) - std::int64_t(b));
}

/// a * b, stopping at the ends of the 32-bit range.
constexpr std::int32_t saturatingMul(std::int32_t a, std::int32_t b) {
    // Two 32-bit factors always fit in 64 bits.
    return Saturating::clampToInt32(std::int64_t(a) * std::int64_t(b));
}

/// `v` truncated toward zero to a 32-bit integer; NaN gives 0 and values beyond the
/// range stop at its ends (a plain cast would be undefined behaviour there).
inline std::int32_t truncToInt32(double v) {
    if (std::isnan(v)) return 0;
    if (v <= double(Saturating::kMin)) return Saturating::kMin;
    if (v >= double(Saturating::kMax)) return Saturating::kMax;
    return static_cast<std::int32_t>(v);
}
