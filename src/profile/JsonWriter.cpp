/*
 * Turns JSON values into compact text, with no spaces or line breaks, appending to a string the
 * caller gives. write() walks the value and hands strings to quoted() and doubles to number(). For
 * a double, grisu2() finds a short run of decimal digits and a power of ten, and number() then
 * only places the point or an exponent. The steps of grisu2() depend on each other: both ends of
 * the interval and the value must be scaled by the same power and share one binary exponent before
 * they can be subtracted.
 */
#include "profile/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// ---- Grisu2 -------------------------------------------------------------------------
// The digits every file has held: a 64-bit fixed-point approximation of the value's
// rounding interval, scaled by a power of ten so its integral part fits 32 bits, and
// the digits of its upper end up to where they fall inside the interval.

/// f * 2^e.
struct Fp {
    std::uint64_t f = 0;
    int e = 0;
};

/// The upper 64 bits of the 128-bit product, rounded (ties up).
Fp times(Fp x, Fp y) {
    // Multiplies in 32-bit halves, as the full product needs 128 bits. The 2^31 added to the
    // middle sum is half of the last place kept, which does the rounding; the 64 dropped bits go
    // into the exponent.
    const std::uint64_t xl = x.f & 0xffffffffu, xh = x.f >> 32;
    const std::uint64_t yl = y.f & 0xffffffffu, yh = y.f >> 32;
    const std::uint64_t ll = xl * yl, lh = xl * yh, hl = xh * yl, hh = xh * yh;
    std::uint64_t mid = (ll >> 32) + (lh & 0xffffffffu) + (hl & 0xffffffffu);
    mid += std::uint64_t{1} << 31;
    return {hh + (lh >> 32) + (hl >> 32) + (mid >> 32), x.e + y.e + 64};
}

Fp normalized(Fp x) {
    // Shifts until the top bit is set, which never happens for zero: `x.f` must not be 0. number()
    // writes zero itself before it comes to this.
    while ((x.f >> 63) == 0) {
        x.f <<= 1;
        --x.e;
    }
    return x;
}

/// 10^k rounded to 64 bits, f * 2^e, for k = -300, -292, ..., 324 (worked out exactly).
struct Power {
    std::uint64_t f;
    int e;
    int k;
};
// The entries are eight powers of ten apart and in rising order; powerFor() computes an index from
// that spacing, so no row can be left out or moved.
constexpr Power kPowers[] = {
    {0xAB70FE17C79AC6CA, -1060, -300}, {0xFF77B1FCBEBCDC4F, -1034, -292}, {0xBE5691EF416BD60C, -1007, -284},
    {0x8DD01FAD907FFC3C, -980, -276},  {0xD3515C2831559A83, -954, -268},  {0x9D71AC8FADA6C9B5, -927, -260},
    {0xEA9C227723EE8BCB, -901, -252},  {0xAECC49914078536D, -874, -244},  {0x823C12795DB6CE57, -847, -236},
    {0xC21094364DFB5637, -821, -228},  {0x9096EA6F3848984F, -794, -220},  {0xD77485CB25823AC7, -768, -212},
    {0xA086CFCD97BF97F4, -741, -204},  {0xEF340A98172AACE5, -715, -196},  {0xB23867FB2A35B28E, -688, -188},
    {0x84C8D4DFD2C63F3B, -661, -180},  {0xC5DD44271AD3CDBA, -635, -172},  {0x936B9FCEBB25C996, -608, -164},
    {0xDBAC6C247D62A584, -582, -156},  {0xA3AB66580D5FDAF6, -555, -148},  {0xF3E2F893DEC3F126, -529, -140},
    {0xB5B5ADA8AAFF80B8, -502, -132},  {0x87625F056C7C4A8B, -475, -124},  {0xC9BCFF6034C13053, -449, -116},
    {0x964E858C91BA2655, -422, -108},  {0xDFF9772470297EBD, -396, -100},  {0xA6DFBD9FB8E5B88F, -369, -92},
    {0xF8A95FCF88747D94, -343, -84},   {0xB94470938FA89BCF, -316, -76},   {0x8A08F0F8BF0F156B, -289, -68},
    {0xCDB02555653131B6, -263, -60},   {0x993FE2C6D07B7FAC, -236, -52},   {0xE45C10C42A2B3B06, -210, -44},
    {0xAA242499697392D3, -183, -36},   {0xFD87B5F28300CA0E, -157, -28},   {0xBCE5086492111AEB, -130, -20},
    {0x8CBCCC096F5088CC, -103, -12},   {0xD1B71758E219652C, -77, -4},     {0x9C40000000000000, -50, 4},
    {0xE8D4A51000000000, -24, 12},     {0xAD78EBC5AC620000, 3, 20},       {0x813F3978F8940984, 30, 28},
    {0xC097CE7BC90715B3, 56, 36},      {0x8F7E32CE7BEA5C70, 83, 44},      {0xD5D238A4ABE98068, 109, 52},
    {0x9F4F2726179A2245, 136, 60},     {0xED63A231D4C4FB27, 162, 68},     {0xB0DE65388CC8ADA8, 189, 76},
    {0x83C7088E1AAB65DB, 216, 84},     {0xC45D1DF942711D9A, 242, 92},     {0x924D692CA61BE758, 269, 100},
    {0xDA01EE641A708DEA, 295, 108},    {0xA26DA3999AEF774A, 322, 116},    {0xF209787BB47D6B85, 348, 124},
    {0xB454E4A179DD1877, 375, 132},    {0x865B86925B9BC5C2, 402, 140},    {0xC83553C5C8965D3D, 428, 148},
    {0x952AB45CFA97A0B3, 455, 156},    {0xDE469FBD99A05FE3, 481, 164},    {0xA59BC234DB398C25, 508, 172},
    {0xF6C69A72A3989F5C, 534, 180},    {0xB7DCBF5354E9BECE, 561, 188},    {0x88FCF317F22241E2, 588, 196},
    {0xCC20CE9BD35C78A5, 614, 204},    {0x98165AF37B2153DF, 641, 212},    {0xE2A0B5DC971F303A, 667, 220},
    {0xA8D9D1535CE3B396, 694, 228},    {0xFB9B7CD9A4A7443C, 720, 236},    {0xBB764C4CA7A44410, 747, 244},
    {0x8BAB8EEFB6409C1A, 774, 252},    {0xD01FEF10A657842C, 800, 260},    {0x9B10A4E5E9913129, 827, 268},
    {0xE7109BFBA19C0C9D, 853, 276},    {0xAC2820D9623BF429, 880, 284},    {0x80444B5E7AA7CF85, 907, 292},
    {0xBF21E44003ACDD2D, 933, 300},    {0x8E679C2F5E44FF8F, 960, 308},    {0xD433179D9C8CB841, 986, 316},
    {0x9E19DB92B4E31BA9, 1013, 324},
};

/// The power that brings a product with `e` into [2^-60, 2^-32) scaling.
const Power& powerFor(int e) {
    // Finds the smallest power needed, then rounds up to the next table entry. For 1.0 the upper
    // end has e = -63, so f is 2 and k is 1; the index is 308 / 8 = 38, the entry for 10^4. The
    // product's exponent is then -63 - 50 + 64 = -49.
    const int f = -60 - e - 1;
    const int k = (f * 78913) / (1 << 18) + (f > 0 ? 1 : 0); // ceil(f * log10(2))
    return kPowers[(300 + k + 7) / 8];
}

/// 10^(n-1) <= p < 10^n, for p > 0; `ten` gets 10^(n-1).
int digitsOf(std::uint32_t p, std::uint32_t& ten) {
    // Counts down from ten digits, the most a 32-bit number has: 10000 gives 5, with `ten` at
    // 10000.
    int n = 10;
    ten = 1000000000;
    while (n > 1 && p < ten) {
        ten /= 10;
        --n;
    }
    return n;
}

/// Moves the last digit down towards the value while that stays inside the interval.
void roundTowardsValue(char* digits, int length, std::uint64_t dist, std::uint64_t delta, std::uint64_t rest,
                       std::uint64_t ten) {
    // `rest` is how far the digits lie below the upper end and `dist` how far the value does;
    // lowering the last digit adds `ten` to `rest`. With dist 50, delta 100, ten 30 and rest 5,
    // one step gives 35. A second would give 65, no nearer to 50 than 35 is, so the loop stops.
    while (rest < dist && delta - rest >= ten && (rest + ten < dist || dist - rest > rest + ten - dist)) {
        --digits[length - 1];
        rest += ten;
    }
}

/// The digits of a finite positive double: value = digits * 10^exponent.
void grisu2(double value, char* digits, int& length, int& exponent) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint64_t hidden = std::uint64_t{1} << 52;
    const std::uint64_t biased = bits >> 52, fraction = bits & (hidden - 1);
    // Splits the double into a whole significand and its exponent: 1075 is the bias 1023 plus the
    // 52 fraction bits. A subnormal has no hidden bit and a fixed exponent.
    const Fp v = biased == 0 ? Fp{fraction, -1074} : Fp{fraction + hidden, static_cast<int>(biased) - 1075};
    // The interval's ends, halfway to the neighbours (the lower one nearer at a power of 2).
    const bool lowerCloser = fraction == 0 && biased > 1;
    const Fp plus = normalized({2 * v.f + 1, v.e - 1});
    // A quarter of a unit below the value after a power of two, where the spacing halves, and
    // otherwise half a unit. The smallest normal number is left out, since the subnormals below it
    // have the same spacing.
    Fp minus = lowerCloser ? Fp{4 * v.f - 1, v.e - 2} : Fp{2 * v.f - 1, v.e - 1};
    // Given the exponent of `plus`, so that the significands can be subtracted. It is not
    // normalized on its own, which could give it another exponent.
    minus = {minus.f << (minus.e - plus.e), plus.e};

    const Power& p = powerFor(plus.e);
    const Fp c{p.f, p.e};
    // Normalizing the value yields the same exponent as `plus`, whose significand is one bit
    // longer and whose exponent started one lower.
    const Fp w = times(normalized(v), c);
    Fp lo = times(minus, c), hi = times(plus, c);
    ++lo.f; // one unit in from each end: the products are rounded
    --hi.f;
    // The value was multiplied by 10^k, so its digits start out with the opposite exponent.
    exponent = -p.k;

    // `delta` is how far the digits may fall below the upper end, and `dist` is where the value
    // itself lies on that scale.
    std::uint64_t delta = hi.f - lo.f;
    std::uint64_t dist = hi.f - w.f;
    // The chosen power puts this between 32 and 60: the integral part fits 32 bits, and the
    // fraction can be multiplied by ten without overflowing 64.
    const int shift = -hi.e;
    const std::uint64_t one = std::uint64_t{1} << shift;
    auto integral = static_cast<std::uint32_t>(hi.f >> shift);
    std::uint64_t fractional = hi.f & (one - 1);

    length = 0;
    std::uint32_t ten = 1;
    for (int n = digitsOf(integral, ten); n > 0;) {
        digits[length++] = static_cast<char>('0' + integral / ten);
        integral %= ten;
        --n;
        // What would be cut off by stopping after this digit. Once that is within `delta`, the
        // shorter number still lies inside the interval.
        const std::uint64_t rest = (std::uint64_t{integral} << shift) + fractional;
        if (rest <= delta) {
            // The n integral digits not written become a power of ten. For 1.0, scaled to about
            // 10000, the first digit is enough: -4 + 4 gives the digit 1 with exponent 0.
            exponent += n;
            roundTowardsValue(digits, length, dist, delta, rest, std::uint64_t{ten} << shift);
            return;
        }
        ten /= 10;
    }
    int m = 0;
    for (;;) {
        fractional *= 10;
        digits[length++] = static_cast<char>('0' + (fractional >> shift));
        fractional &= one - 1;
        ++m;
        // The limits are scaled along with the fraction, so that all three stay in units of the
        // current digit.
        delta *= 10;
        dist *= 10;
        if (fractional <= delta) break;
    }
    exponent -= m;
    roundTowardsValue(digits, length, dist, delta, fractional, one);
}

void appendExponent(int e, std::string& out) {
    out += e < 0 ? '-' : '+';
    const unsigned k = static_cast<unsigned>(e < 0 ? -e : e);
    if (k >= 100) out += static_cast<char>('0' + k / 100);
    // Two digits at least, three from 100 on: 5 gives "05".
    out += static_cast<char>('0' + k / 10 % 10);
    out += static_cast<char>('0' + k % 10);
}

void appendDigits(const char* digits, int count, std::string& out) {
    out.append(digits, static_cast<std::size_t>(count));
}

} // namespace

void JsonWriter::number(double value, std::string& out) {
    if (!std::isfinite(value)) {
        // JSON has no infinity or NaN, so such a value reads back as Null and not as a number.
        out += "null";
        return;
    }
    // The sign bit is tested because -0.0 is not below zero; it is written as "-0.0".
    if (std::signbit(value)) {
        out += '-';
        value = -value;
    }
    if (value == 0.0) {
        out += "0.0";
        return;
    }
    char digits[32];
    int k = 0, e = 0;
    grisu2(value, digits, k, e);
    const int n = k + e; // where the point goes, counted in digits from the first
    constexpr int kMinPoint = -4, kMaxPoint = 15;
    // A whole value: digits 12 with exponent 2 give n = 4 and "1200.0". The ".0" makes the reader
    // take it as Real again.
    if (k <= n && n <= kMaxPoint) {
        appendDigits(digits, k, out);
        out.append(static_cast<std::size_t>(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= kMaxPoint) {
        // The point falls among the digits: 125 with exponent -1 gives n = 2 and "12.5".
        appendDigits(digits, n, out);
        out += '.';
        appendDigits(digits + n, k - n, out);
    } else if (kMinPoint < n && n <= 0) {
        // Small values get zeros after the point: 125 with exponent -5 gives n = -2 and "0.00125".
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        appendDigits(digits, k, out);
    } else {
        // One digit goes before the point, hence the exponent n - 1: 1e15 has n = 16 and becomes
        // "1e+15", and 0.00001 has n = -4 and becomes "1e-05".
        out += digits[0];
        if (k > 1) {
            out += '.';
            appendDigits(digits + 1, k - 1, out);
        }
        out += 'e';
        appendExponent(n - 1, out);
    }
}

void JsonWriter::quoted(std::string_view s, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < s.size()) {
        // Plain bytes go out in runs.
        std::size_t run = i;
        while (run < s.size()) {
            const auto c = static_cast<unsigned char>(s[run]);
            if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
            ++run;
        }
        out.append(s.data() + i, run - i);
        i = run;
        if (i == s.size()) break;
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            bool complete = false;
            const std::size_t n = Json::utf8Sequence(s, i, complete);
            if (complete)
                out.append(s.data() + i, n);
            else
                out += "\xEF\xBF\xBD";
            // Bytes that are not UTF-8 are replaced as a group by one U+FFFD, so the output is
            // valid UTF-8 whatever came in. n is at least 1, so the loop moves on.
            i += n;
            continue;
        }
        out += '\\';
        switch (c) {
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        case '\b':
            out += 'b';
            break;
        case '\f':
            out += 'f';
            break;
        case '\n':
            out += 'n';
            break;
        case '\r':
            out += 'r';
            break;
        case '\t':
            out += 't';
            break;
        default:
            out += "u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
        ++i;
    }
    out += '"';
}

std::string JsonWriter::quoted(std::string_view text) {
    std::string out;
    quoted(text, out);
    return out;
}

void JsonWriter::write(const Json& value, std::string& out) {
    // Enough for the longest 64-bit numbers, 20 characters with the sign. to_chars() adds no
    // terminator, so the length comes from the pointer it returns.
    char buf[24];
    switch (value.type) {
    case Json::Type::Null:
        out += "null";
        return;
    case Json::Type::Boolean:
        out += value.boolean ? "true" : "false";
        return;
    case Json::Type::Integer:
        // A non-negative Integer is written without a sign and so reads back as Unsigned, which ==
        // does not count as the same value.
        out.append(buf,
                   static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, value.integer).ptr - buf));
        return;
    case Json::Type::Unsigned:
        out.append(buf,
                   static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, value.whole).ptr - buf));
        return;
    case Json::Type::Real:
        number(value.real, out);
        return;
    case Json::Type::Text:
        quoted(value.text, out);
        return;
    case Json::Type::Array:
        out += '[';
        for (std::size_t i = 0; i < value.items.size(); ++i) {
            if (i) out += ',';
            write(value.items[i], out);
        }
        out += ']';
        return;
    case Json::Type::Object:
        out += '{';
        for (std::size_t i = 0; i < value.items.size(); ++i) {
            if (i) out += ',';
            // keys[i] belongs to items[i], so both vectors must have the same length; members come
            // out in the order they are held.
            quoted(value.keys[i], out);
            out += ':';
            write(value.items[i], out);
        }
        out += '}';
        return;
    }
}

std::string JsonWriter::write(const Json& value) {
    std::string out;
    write(value, out);
    return out;
}
