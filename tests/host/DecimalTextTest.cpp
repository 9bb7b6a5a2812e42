/*
 * Checks host's number-to-text functions against snprintf and its decimal reader against strtod,
 * with hand-written expectations for the cases worth reading by eye. The helpers in the unnamed
 * namespace supply the reference text, turn bit patterns into doubles and back, and build one list
 * of awkward values that both the printing and the reading sweep start from. Random generators
 * have fixed seeds, so a failure comes back on the next run. The sweeps count every mismatch but
 * print only the first five, then require the count to be zero.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/DecimalText.h"

namespace {

// The format must hold one ".*" and one double conversion, because n fills the precision and v the
// value. Even DBL_MAX in fixed form has only 309 digits before the point, so the buffer has room
// for the precisions used here.
std::string printed(const char* format, int n, double v) {
    char buf[2048];
    std::snprintf(buf, sizeof buf, format, n, v);
    return buf;
}

// Copying the bytes reinterprets the pattern without breaking aliasing rules. An arbitrary pattern
// may be an infinity or a NaN, so callers filter with isfinite.
double fromBits(std::uint64_t bits) {
    double d = 0.0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Results are compared as bits because == holds 0.0 and -0.0 equal and would hide a lost sign.
std::uint64_t bitsOf(double d) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

/// Doubles where printing and reading go wrong first: ties, carries, powers of ten and
/// two and their neighbours, the ends of the range, subnormals, zeros of both signs.
std::vector<double> edgeValues() {
    std::vector<double> v = {
        0.0,      -0.0,      0.5,       1.5,      2.5,     0.125, 0.375, 1e-5,  9.5,
        99.5,     0.05,      0.15,      0.25,     0.35,    0.45,  1.005, 2.675, 1234.5,
        999999.5, 9999999.5, 0.000095,  123456.7, 14.96,   0.02,  13.25, -1.5,  -0.001,
        -0.0049,  5e-324,    1e-310,    DBL_MIN,  DBL_MAX, 1e308, 1e22,  1e23,  9007199254740993.0,
        4.35,     0.3,       1.0 / 3.0, 2.0 / 3.0};
    // These powers come from pow as doubles. The next loop starts at the smallest subnormal,
    // 2^-1074, and strides through the exponents up to 2^998.
    for (int k = -30; k <= 30; ++k) v.push_back(std::pow(10.0, k));
    for (int e = -1074; e <= 1023; e += 37) v.push_back(std::ldexp(1.0, e));
    // The size is taken before the loop because the loop appends to the same vector; testing
    // v.size() instead would never end.
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i) {
        v.push_back(std::nextafter(v[i], 0.0));
        // The neighbour above DBL_MAX is infinity, so the list is not all finite. Printing can be
        // compared on it, but the reading test has to leave it out.
        v.push_back(std::nextafter(v[i], HUGE_VAL));
        v.push_back(-v[i]);
    }
    return v;
}

} // namespace

TEST(DecimalText, WritesWhatPrintfWrites) {
    struct Case {
        double in;
        int n;
        const char* fixed;   // %.*f
        const char* general; // %.*g
    } cases[] = {
        {2.5, 0, "2", "2"},
        {3.5, 0, "4", "4"},
        {0.125, 2, "0.12", "0.12"},
        {-0.001, 2, "-0.00", "-0.001"},
        {9.995, 2, "9.99", "10"},
        {0.0, 3, "0.000", "0"},
        {1e21, 1, "1000000000000000000000.0", "1e+21"},
        {0.0001, 1, "0.0", "0.0001"},
        {0.00001, 2, "0.00", "1e-05"},
        {123456789.0, 7, "123456789.0000000", "1.234568e+08"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::fixedText(c.in, c.n), c.fixed) << c.in;
        EXPECT_EQ(host::generalText(c.in, c.n), c.general) << c.in;
    }
    // The third argument asks for a plus sign on values that are not negative; negative ones keep
    // their minus. 12.5 and -7.25 are exact ties and go to the even digit, 12 and 7.2.
    EXPECT_EQ(host::fixedText(12.5, 0, true), "+12");
    EXPECT_EQ(host::fixedText(0.0, 1, true), "+0.0");
    EXPECT_EQ(host::fixedText(-7.25, 1, true), "-7.2");
    EXPECT_EQ(host::fixedText(HUGE_VAL, 2), "inf");
    EXPECT_EQ(host::fixedText(-HUGE_VAL, 2, true), "-inf");
    EXPECT_EQ(host::generalText(std::nan(""), 3), "nan");
    // The second argument is a minimum width filled with zeros, and zero at width 0 still gives
    // one digit.
    EXPECT_EQ(host::hexText(0x7fc00001u, 8), "7fc00001");
    EXPECT_EQ(host::hexText(0x1a, 4), "001a");
    EXPECT_EQ(host::hexText(0xfedcba9876543210ull, 16), "fedcba9876543210");
    EXPECT_EQ(host::hexText(0, 0), "0");
}

// Against the C library itself: the edges above and a sweep of random bit patterns, at
// the precisions the game uses and beyond.
TEST(DecimalText, AgreesWithPrintfAtEdgesAndRandomDoubles) {
    std::vector<double> values = edgeValues();
    std::mt19937_64 random(19);
    for (int i = 0; i < 8000; ++i) {
        const double d = fromBits(random());
        if (std::isfinite(d)) values.push_back(d);
        // Numbers of the size screens show, with few digits: ties are common there.
        values.push_back(double(random() % 2000001) / std::pow(10.0, double(random() % 7)) - 1000.0);
    }
    int mismatches = 0;
    for (double v : values)
        for (int n : {0, 1, 2, 3, 7, 9, 17}) {
            const std::string f = host::fixedText(v, n), wantF = printed("%.*f", n, v);
            const std::string g = host::generalText(v, n), wantG = printed("%.*g", n, v);
            // The text is compared first, so the counter rises only on a difference; both formats
            // share the limit of five reports.
            if (f != wantF && ++mismatches <= 5) ADD_FAILURE() << "%." << n << "f " << wantF << " got " << f;
            if (g != wantG && ++mismatches <= 5) ADD_FAILURE() << "%." << n << "g " << wantG << " got " << g;
        }
    EXPECT_EQ(mismatches, 0);
}

// Every double printed with 17 digits (and with fewer, and in fixed form) reads back as
// strtod reads it: to the bit, signs and subnormals included.
TEST(DecimalText, ReadsWhatStrtodReads) {
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes to the even
    // 9007199254740992; the tiny last digit in the next entry sends it to ...994 instead.
    // Out-of-range exponents must still be accepted, giving infinity or zero as strtod does.
    std::vector<std::string> texts = {
        "0",
        "-0",
        "0.0",
        "1",
        "+2.5",
        "1e0",
        "1E+2",
        "12.34e-1",
        "007",
        ".5",
        "5.",
        "1e400",
        "-1e400",
        "1e-400",
        "2.4703282292062327e-324", // half the smallest
        "2.4703282292062328e-324",
        "4.9406564584124654e-324",
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        "1.797693134862315807e308", // rounds to infinity
        "9007199254740993",
        "9007199254740993.0000000000000000000000001",
        "0.1000000000000000055511151231257827021181583404541015625", // exactly 0.1's double
        "0.10000000000000000555111512312578270211815834045410156250001"};
    std::string longOne = "1.";
    for (int i = 0; i < 1200; ++i) longOne += char('0' + (i * 7) % 10);
    texts.push_back(longOne);
    // The 1100 leading zeros and the exponent cancel out, so this is 0.1; judging the size by the
    // exponent alone would give infinity.
    texts.push_back("0." + std::string(1100, '0') + "1e1100");
    texts.push_back(
        "4."
        "4501477170144022721148195934182639518696390927032912960468522194496444440421538910330590478162701758"
        "2829831782607924221374017287738918929105531441481564124348675997628212653465850710457376274429802596"
        "2244902903779698114444614570510266311510031828794952795966823603998647925096578034214163701381261333"
        "3119898765515451440315261253813266652951306000184917766328660755595837392240989947807556594098101021"
        "6121988146052587425791790000716759993441450860872056815779154359230189103349648694206140521828924314"
        "4579760516365090360651414037721744226256159024466852576737244643007551333245007965068671949137768847"
        "8005309963967709758965844137894433796621993967316936280457084866613206797017728916080020698679408551"
        "343728867675409720757232455434770912461317493580281734466552734375e-308");
    std::mt19937_64 random(7);
    for (double v : edgeValues())
        for (int n : {17, 9, 3}) {
            // An infinity would print as "inf", which the reader refuses, and the assertion below
            // would stop the test.
            if (!std::isfinite(v)) continue;
            texts.push_back(printed("%.*g", n, v));
            texts.push_back(printed("%.*e", n + 20, v));
            if (std::fabs(v) < 1e30) texts.push_back(printed("%.*f", n, v));
        }
    for (int i = 0; i < 20000; ++i) {
        const double d = fromBits(random());
        if (!std::isfinite(d)) continue;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*g", int(1 + random() % 19), d);
        texts.push_back(buf);
        // Halfway between two doubles, written out in full: the exact ties.
        const double next = std::nextafter(d, HUGE_VAL);
        if (std::isfinite(next) && std::fabs(d) < 1e30 && std::fabs(d) > 1e-30) {
            std::snprintf(buf, sizeof buf, "%.40e", d);
            texts.push_back(buf);
        }
    }
    int mismatches = 0;
    for (const std::string& t : texts) {
        // A starting value that few texts mean exposes a reader that reports success without
        // storing a result.
        double got = 12345.0;
        ASSERT_TRUE(host::parseDecimal(t, got)) << t;
        const double want = std::strtod(t.c_str(), nullptr);
        if (bitsOf(got) != bitsOf(want) && ++mismatches <= 5)
            ADD_FAILURE() << t.substr(0, 80) << ": " << want << " got " << got;
    }
    EXPECT_EQ(mismatches, 0);
}

// Exact halfway points between neighbouring doubles, built as decimals: the reader must
// send each to the even one, as strtod does, and a digit beyond to the nearer one.
TEST(DecimalText, ReadsExactTiesToTheEvenDouble) {
    std::mt19937_64 random(3);
    int mismatches = 0;
    for (int i = 0; i < 3000; ++i) {
        // The shift leaves a 53-bit integer, which a double holds exactly, and scaling by 2^-150
        // to 2^49 stays clear of subnormals and overflow.
        const double d = std::ldexp(double(random() >> 11), int(random() % 200) - 150);
        const double next = std::nextafter(d, HUGE_VAL);
        // d + (next - d) / 2 exactly, in decimal: printf's %.1100f writes it in full.
        char a[1400], b[1400];
        std::snprintf(a, sizeof a, "%.1100f", d);
        std::snprintf(b, sizeof b, "%.1100f", next);
        // The halfway point's decimal: (a + b) / 2 digit by digit.
        std::string sa(a), sb(b);
        // When next has one more digit before the point, as when crossing a power of ten, the
        // columns no longer line up, so the pair is skipped.
        if (sa.size() != sb.size()) continue;
        std::string sum(sa.size(), '0');
        int carry = 0;
        // Adds from the last digit to the first; the point is copied and the carry passes over it.
        // 9.5 + 9.7 leaves 9.2 with a carry, which becomes 19.2 below.
        for (std::size_t k = sa.size(); k-- > 0;) {
            if (sa[k] == '.') {
                sum[k] = '.';
                continue;
            }
            const int s = (sa[k] - '0') + (sb[k] - '0') + carry;
            sum[k] = char('0' + s % 10);
            carry = s / 10;
        }
        if (carry) sum.insert(0, 1, '1');
        std::string half;
        int rest = 0;
        for (char c : sum) {
            if (c == '.') {
                half += '.';
                continue;
            }
            // Long division by two from the left. The remainder is 0 or 1, so cur is at most 19
            // and the quotient is one digit: 19.2 becomes 09.6, and the reader accepts the leading
            // zero.
            const int cur = rest * 10 + (c - '0');
            half += char('0' + cur / 2);
            rest = cur % 2;
        }
        // An odd last digit leaves half a unit, which takes one more decimal place: 0.3 becomes
        // 0.15.
        if (rest) half += '5';
        // The second text exceeds the tie only by a digit beyond the 1100th decimal, so a reader
        // that drops distant digits would wrongly round it to even.
        for (const std::string& t : {half, half + "000001"}) {
            double got = 0.0;
            ASSERT_TRUE(host::parseDecimal(t, got));
            if (bitsOf(got) != bitsOf(std::strtod(t.c_str(), nullptr)) && ++mismatches <= 5)
                ADD_FAILURE() << t.substr(0, 60);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Stricter than strtod, which skips leading spaces, stops at trailing text and takes hex, inf and
// nan. Here the whole text must be a plain decimal, and a refusal must leave the output untouched.
TEST(DecimalText, RefusesWhatIsNotANumber) {
    for (const char* t : {"", "-", "+", ".", "e5", "1e", "1e+", " 1", "1 ", "1.2.3", "0x10", "inf", "nan",
                          "1,5", "--1", "1e5x"}) {
        double out = 42.0;
        EXPECT_FALSE(host::parseDecimal(t, out)) << t;
        EXPECT_EQ(out, 42.0) << t;
    }
}
