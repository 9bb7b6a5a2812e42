#include "host/FloatText.h"
#include "host/DecimalText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace host {

namespace {

constexpr std::uint64_t kPow10[] = {1ull,         10ull,         100ull,         1000ull,
                                    10000ull,     100000ull,     1000000ull,     10000000ull,
                                    100000000ull, 1000000000ull, 10000000000ull, 100000000000ull};

// %.7g of the values the HUD shows every frame (1e-5 to 1e7 in size), exactly as printf
// rounds them: the float's exact binary value times 10^k, rounded half to even, in
// integers. Writes the text to `out` and returns its length, or 0 for a value outside
// that range (left to generalText).
int formatCommon(float value, char* out) {
    const float size = std::fabs(value);
    if (!(size >= 1e-5f && size < 1e7f)) return 0;
    int binaryExponent = 0;
    // size = mantissa / 2^24 * 2^binaryExponent, mantissa a whole number below 2^24.
    const auto mantissa =
        static_cast<std::uint64_t>(std::ldexp(std::frexp(static_cast<double>(size), &binaryExponent), 24));
    const int shift = 24 - binaryExponent; // size = mantissa / 2^shift; 0 < shift <= 41
    if (shift <= 0 || shift > 63) return 0;
    // The decimal exponent X of the first digit: seven digits are size * 10^(6 - X).
    // size lies in [2^(e-1), 2^e), so X is floor((e - 1) log10 2) or one more; the loop
    // below moves to the next one when the digits come out one too many.
    int x = static_cast<int>(std::floor(double(binaryExponent - 1) * 0.30102999566398120));
    std::uint64_t digits = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int k = 6 - x;
        if (k < 0 || k > 11) return 0;
        const std::uint64_t scaled = mantissa * kPow10[k]; // below 2^24 * 10^11 < 2^64
        const std::uint64_t whole = scaled >> shift;
        if (whole < kPow10[6]) {
            --x;
            continue;
        }
        if (whole >= kPow10[7]) {
            ++x;
            continue;
        }
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        digits = whole + ((rest > half || (rest == half && (whole & 1u))) ? 1u : 0u);
        if (digits == kPow10[7]) { // rounded up to the next power of ten
            digits = kPow10[6];
            ++x;
        }
        break;
    }
    // %g writes exponents from -4 to 6 in plain decimals; the rest is generalText's.
    if (digits == 0 || x < -4 || x > 6) return 0;
    char d[7];
    for (int i = 6; i >= 0; --i) {
        d[i] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    int last = 6; // the last digit kept: no trailing zeros
    while (last > 0 && d[last] == '0') --last;
    int n = 0;
    if (value < 0.0f) out[n++] = '-';
    if (x < 0) {
        out[n++] = '0';
        out[n++] = '.';
        for (int z = -1; z > x; --z) out[n++] = '0';
        for (int i = 0; i <= last; ++i) out[n++] = d[i];
    } else {
        for (int i = 0; i <= x; ++i) out[n++] = d[i];
        if (last > x) {
            out[n++] = '.';
            for (int i = x + 1; i <= last; ++i) out[n++] = d[i];
        }
    }
    return n;
}

} // namespace

std::string floatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return "0"; // "-0" too
    char buf[32];
    if (const int n = formatCommon(value, buf)) return std::string(buf, static_cast<std::size_t>(n));
    // %g already drops trailing zeros; the float is widened exactly, so 7 digits of
    // the double are 7 digits of the float.
    return generalText(static_cast<double>(value), 7);
}

} // namespace host
