#include "host/DecimalText.h"

#include <cstring>

namespace host {

namespace {

constexpr std::uint32_t kPow10[] = {1u,      10u,      100u,      1000u,      10000u,
                                    100000u, 1000000u, 10000000u, 100000000u, 1000000000u};

/// A whole number in 32-bit limbs, least significant first. 128 limbs (4096 bits) hold
/// the largest the reader compares: 801 decimal digits times 2^1076, or 2^55 times
/// 10^1125; the writer needs 1104 bits at most.
struct BigNumber {
    static constexpr int kLimbs = 128;
    std::uint32_t limb[kLimbs];
    int size = 0; ///< limbs in use; the top one is not zero

    explicit BigNumber(std::uint64_t v) {
        while (v) {
            limb[size++] = static_cast<std::uint32_t>(v);
            v >>= 32;
        }
    }
    bool zero() const { return size == 0; }
    void trim() {
        while (size > 0 && limb[size - 1] == 0) --size;
    }
    /// this = this * m + add
    void mulAdd(std::uint32_t m, std::uint32_t add) {
        std::uint64_t carry = add;
        for (int i = 0; i < size; ++i) {
            const std::uint64_t p = std::uint64_t{limb[i]} * m + carry;
            limb[i] = static_cast<std::uint32_t>(p);
            carry = p >> 32;
        }
        if (carry && size < kLimbs) limb[size++] = static_cast<std::uint32_t>(carry);
    }
    void mulPow10(int n) {
        for (; n >= 9; n -= 9) mulAdd(kPow10[9], 0);
        if (n > 0) mulAdd(kPow10[n], 0);
    }
    /// this /= d; the remainder
    std::uint32_t divSmall(std::uint32_t d) {
        std::uint64_t rest = 0;
        for (int i = size - 1; i >= 0; --i) {
            const std::uint64_t cur = (rest << 32) | limb[i];
            limb[i] = static_cast<std::uint32_t>(cur / d);
            rest = cur % d;
        }
        trim();
        return static_cast<std::uint32_t>(rest);
    }
    void shiftLeft(int bits) {
        const int whole = bits / 32, part = bits % 32;
        int n = size + whole + 1;
        if (n > kLimbs) n = kLimbs;
        for (int i = n - 1; i >= 0; --i) {
            const int from = i - whole;
            const std::uint32_t hi = from >= 0 && from < size ? limb[from] : 0;
            const std::uint32_t lo = from >= 1 && from - 1 < size ? limb[from - 1] : 0;
            limb[i] = part ? (hi << part) | (lo >> (32 - part)) : hi;
        }
        size = n;
        trim();
    }
    /// The bits from `k` up (a number below 2^32), which are cleared.
    std::uint32_t takeFrom(int k) {
        const int at = k / 32, bit = k % 32;
        std::uint64_t top = 0;
        for (int i = size - 1; i >= at; --i) top = (top << 32) | limb[i];
        top >>= bit;
        if (at < size) {
            limb[at] &= bit ? (std::uint32_t{1} << bit) - 1 : 0;
            size = at + 1;
            trim();
        }
        return static_cast<std::uint32_t>(top);
    }
    int compare(const BigNumber& o) const {
        if (size != o.size) return size < o.size ? -1 : 1;
        for (int i = size - 1; i >= 0; --i)
            if (limb[i] != o.limb[i]) return limb[i] < o.limb[i] ? -1 : 1;
        return 0;
    }
};

/// A finite double's sign, whole-number mantissa and binary exponent: |v| = m * 2^e.
struct Binary {
    bool negative;
    std::uint64_t m;
    int e;
};

constexpr std::uint64_t kHidden = std::uint64_t{1} << 52;

Binary binaryOf(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    const int field = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & (kHidden - 1);
    if (field == 0) return {(bits >> 63) != 0, fraction, -1074};
    return {(bits >> 63) != 0, fraction | kHidden, field - 1075};
}

/// The leading decimal digits of a positive double's exact value: the whole part's
/// (none when it is 0), then the fraction's. `point` is how many are the whole part's;
/// `rest` is whether a nonzero digit was left off the end.
struct Digits {
    std::string d;
    int point = 0;
    bool rest = false;
};

/// Digits of m * 2^e until the fraction has `places` digits or there are `significant`
/// from the first nonzero one, whichever comes first; all of them when the value ends
/// sooner.
Digits digitsOf(std::uint64_t m, int e, int places, int significant) {
    Digits x;
    const int k = e < 0 ? -e : 0; // the fraction's bits
    BigNumber whole(e >= 0 ? m : k < 64 ? m >> k : 0);
    BigNumber fraction(e >= 0 ? 0 : k < 64 ? m & ((std::uint64_t{1} << k) - 1) : m);
    if (e > 0) whole.shiftLeft(e);
    // The whole part in groups of nine digits, the last group first.
    std::uint32_t groups[40];
    int n = 0;
    while (!whole.zero() && n < 40) groups[n++] = whole.divSmall(kPow10[9]);
    char nine[9];
    const auto appendGroup = [&](std::uint32_t g, bool first) {
        for (int i = 8; i >= 0; --i, g /= 10) nine[i] = static_cast<char>('0' + g % 10);
        int from = 0;
        if (first)
            while (from < 8 && nine[from] == '0') ++from;
        x.d.append(nine + from, static_cast<std::size_t>(9 - from));
    };
    for (int i = n - 1; i >= 0; --i) appendGroup(groups[i], i == n - 1);
    x.point = static_cast<int>(x.d.size());
    int lead = x.point > 0 ? 0 : -1; // where the first nonzero digit is
    while (!fraction.zero()) {
        const int have = static_cast<int>(x.d.size());
        if (have - x.point >= places) break;
        if (lead >= 0 && have - lead >= significant) break;
        fraction.mulAdd(kPow10[9], 0);
        appendGroup(fraction.takeFrom(k), false);
        if (lead < 0) {
            const auto at = x.d.find_first_not_of('0');
            if (at != std::string::npos) lead = static_cast<int>(at);
        }
    }
    x.rest = !fraction.zero();
    return x;
}

/// Keeps the first `cut` digits, rounded half to even on the exact value, as printf
/// rounds. A carry out of the first digit adds a digit in front.
void roundAt(Digits& x, int cut) {
    const int n = static_cast<int>(x.d.size());
    if (cut >= n) {
        x.d.append(static_cast<std::size_t>(cut - n), '0');
        return;
    }
    bool up = false;
    if (cut >= 0) {
        const char next = x.d[static_cast<std::size_t>(cut)];
        const bool beyond =
            x.rest || x.d.find_first_not_of('0', static_cast<std::size_t>(cut) + 1) != std::string::npos;
        if (next != '5')
            up = next > '5';
        else
            up = beyond || (cut > 0 && ((x.d[static_cast<std::size_t>(cut) - 1] - '0') & 1));
    }
    x.d.resize(static_cast<std::size_t>(cut > 0 ? cut : 0));
    if (!up) return;
    int i = cut - 1;
    for (; i >= 0 && x.d[static_cast<std::size_t>(i)] == '9'; --i) x.d[static_cast<std::size_t>(i)] = '0';
    if (i >= 0)
        ++x.d[static_cast<std::size_t>(i)];
    else {
        x.d.insert(0, 1, '1');
        ++x.point;
    }
}

/// The whole part, then `decimals` places, from rounded digits.
void appendFixed(const Digits& x, int decimals, std::string& out) {
    if (x.point > 0)
        out.append(x.d, 0, static_cast<std::size_t>(x.point));
    else
        out += '0';
    if (decimals > 0) {
        out += '.';
        out.append(x.d, static_cast<std::size_t>(x.point), static_cast<std::size_t>(decimals));
    }
}

/// Drops a fraction's trailing zeros, and its point when nothing is left after it.
void dropTrailingZeros(std::string& s, std::size_t from) {
    const std::size_t point = s.find('.', from);
    if (point == std::string::npos) return;
    std::size_t end = s.size();
    while (end > point + 1 && s[end - 1] == '0') --end;
    if (end == point + 1) --end;
    s.resize(end);
}

/// "inf" and "nan" as printf writes them, or false for a finite value.
bool nonFinite(double value, const Binary& b, bool plus, std::string& out) {
    if (value == value && value - value == 0.0) return false;
    out = b.negative ? "-" : plus ? "+" : "";
    out += value == value ? "inf" : "nan";
    return true;
}

} // namespace

std::string fixedText(double value, int decimals, bool plus) {
    if (decimals < 0) decimals = 6;
    const Binary b = binaryOf(value);
    std::string out;
    if (nonFinite(value, b, plus, out)) return out;
    out = b.negative ? "-" : plus ? "+" : "";
    Digits x = digitsOf(b.m, b.e, decimals + 1, 1 << 30);
    roundAt(x, x.point + decimals);
    appendFixed(x, decimals, out);
    return out;
}

std::string generalText(double value, int precision) {
    const int p = precision < 0 ? 6 : precision == 0 ? 1 : precision;
    const Binary b = binaryOf(value);
    std::string out;
    if (nonFinite(value, b, false, out)) return out;
    out = b.negative ? "-" : "";
    if (b.m == 0) return out + "0";
    Digits x = digitsOf(b.m, b.e, 1 << 30, p + 1);
    roundAt(x, static_cast<int>(x.d.find_first_not_of('0')) + p);
    const int lead = static_cast<int>(x.d.find_first_not_of('0'));
    const int exponent = x.point - lead - 1;
    const std::size_t start = out.size();
    if (exponent < p && exponent >= -4) {
        appendFixed(x, p - 1 - exponent, out);
        dropTrailingZeros(out, start);
        return out;
    }
    out += x.d[static_cast<std::size_t>(lead)];
    out += '.';
    out.append(x.d, static_cast<std::size_t>(lead) + 1, static_cast<std::size_t>(p - 1));
    dropTrailingZeros(out, start);
    out += exponent < 0 ? "e-" : "e+";
    const int size = exponent < 0 ? -exponent : exponent;
    if (size < 10) out += '0';
    out += std::to_string(size);
    return out;
}

std::string hexText(std::uint64_t value, int width) {
    char buf[16];
    int n = 0;
    do {
        buf[n++] = "0123456789abcdef"[value & 15];
        value >>= 4;
    } while (value);
    std::string out(width > n ? static_cast<std::size_t>(width - n) : 0, '0');
    while (n > 0) out += buf[--n];
    return out;
}

namespace {

/// Digits kept of a longer number: a double lies nearer to one of its neighbours than
/// to the halfway point between them by a difference that shows within 768 significant
/// digits, so the digits after these only matter for whether any is not zero.
constexpr int kKeptDigits = 800;

/// The sign of digits * 10^exp10 - half * 2^j, all in whole numbers.
int compareWithHalfway(const BigNumber& digits, int exp10, std::uint64_t half, int j) {
    BigNumber left = digits, right(half);
    if (exp10 >= 0)
        left.mulPow10(exp10);
    else
        right.mulPow10(-exp10);
    if (j >= 0)
        right.shiftLeft(j);
    else
        left.shiftLeft(-j);
    return left.compare(right);
}

} // namespace

bool parseDecimal(std::string_view text, double& out) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    const auto digitAt = [&](std::size_t at) { return at < n && text[at] >= '0' && text[at] <= '9'; };
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::string kept; // significant digits, without leading zeros
    long exp10 = 0;   // the number is kept * 10^exp10
    bool dropped = false, any = false;
    const auto take = [&](char c, bool afterPoint) {
        any = true;
        if (kept.empty() && c == '0') {
            if (afterPoint) --exp10;
        } else if (static_cast<int>(kept.size()) < kKeptDigits) {
            kept += c;
            if (afterPoint) --exp10;
        } else {
            dropped = dropped || c != '0';
            if (!afterPoint) ++exp10;
        }
    };
    for (; digitAt(i); ++i) take(text[i], false);
    if (i < n && text[i] == '.')
        for (++i; digitAt(i); ++i) take(text[i], true);
    if (!any) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool below = false;
        if (i < n && (text[i] == '-' || text[i] == '+')) below = text[i++] == '-';
        if (!digitAt(i)) return false;
        long e = 0;
        for (; digitAt(i); ++i)
            if (e < 100000) e = e * 10 + (text[i] - '0');
        exp10 += below ? -e : e;
    }
    if (i != n) return false;
    // A 1 past the kept digits stands for the dropped ones: it lies on the same side of
    // every halfway point as they do.
    if (dropped) {
        kept += '1';
        --exp10;
    }
    while (!kept.empty() && kept.back() == '0') {
        kept.pop_back();
        ++exp10;
    }
    const long magnitude = static_cast<long>(kept.size()) + exp10; // below 10^magnitude
    constexpr double kInfinity = __builtin_huge_val();
    if (kept.empty() || magnitude < -324) {
        out = negative ? -0.0 : 0.0;
        return true;
    }
    if (magnitude > 310) {
        out = negative ? -kInfinity : kInfinity;
        return true;
    }
    const int e10 = static_cast<int>(exp10);
    BigNumber digits(0);
    std::uint64_t lead = 0;
    int leadDigits = 0;
    for (char c : kept) {
        digits.mulAdd(10, static_cast<std::uint32_t>(c - '0'));
        if (leadDigits < 19) {
            lead = lead * 10 + static_cast<std::uint64_t>(c - '0');
            ++leadDigits;
        }
    }
    // A first guess within a few units in the last place, from the first 19 digits.
    constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double guess = static_cast<double>(lead);
    for (int s = e10 + static_cast<int>(kept.size()) - leadDigits; s != 0;) {
        const int step = s > 22 ? 22 : s < -22 ? 22 : s < 0 ? -s : s;
        if (s > 0) {
            guess *= kExact[step];
            s -= step;
        } else {
            guess /= kExact[step];
            s += step;
        }
    }
    // The guess as m * 2^k, then moved a unit at a time until the number lies between
    // the halfway points to its neighbours (a tie goes to the even one).
    std::uint64_t m = kHidden * 2 - 1;
    int k = 971;
    if (guess - guess == 0.0) {
        const Binary g = binaryOf(guess);
        m = g.m;
        k = g.e;
    }
    const auto up = [&] {
        if (++m == kHidden * 2) {
            m = kHidden;
            ++k;
        }
    };
    const auto down = [&] {
        if (m == kHidden && k > -1074) {
            m = kHidden * 2 - 1;
            --k;
        } else {
            --m;
        }
    };
    while (k <= 971) {
        const int above = compareWithHalfway(digits, e10, 2 * m + 1, k - 1);
        if (above > 0) {
            up();
            continue;
        }
        if (above == 0) {
            if (m & 1) up();
            break;
        }
        if (m == 0) break;
        const bool narrower = m == kHidden && k > -1074; // the neighbour below is half as far
        const int below =
            compareWithHalfway(digits, e10, narrower ? 4 * m - 1 : 2 * m - 1, narrower ? k - 2 : k - 1);
        if (below < 0) {
            down();
            continue;
        }
        if (below == 0 && (m & 1)) down();
        break;
    }
    double result = kInfinity;
    if (k <= 971) {
        const std::uint64_t bits =
            m < kHidden ? m : (static_cast<std::uint64_t>(k + 1075) << 52) | (m - kHidden);
        std::memcpy(&result, &bits, sizeof result);
    }
    out = negative ? -result : result;
    return true;
}

} // namespace host
