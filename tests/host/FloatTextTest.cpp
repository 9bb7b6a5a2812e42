#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/FloatText.h"

TEST(FloatText, GeneralFormatSevenDigitsNoTrailingZeros) {
    struct Case {
        float in;
        const char* out;
    } cases[] = {
        {9.87654321f, "9.876543"},
        {10.5f, "10.5"},
        {0.0f, "0"},
        {12.345678f, "12.34568"},
        {3.2f, "3.2"},
        {2.0f, "2"},
        {-0.0f, "0"},
        {1000.0f, "1000"},
        {1234567.0f, "1234567"},
        {0.25f, "0.25"},
        {-1.5f, "-1.5"},
        // Exact halves round to the even digit, as printf does.
        {1234567.5f, "1234568"},
        {1048576.5f, "1048576"},
        {1048577.5f, "1048578"},
        // Where plain decimals end and exponents begin.
        {9999999.5f, "1e+07"},
        {0.0001f, "0.0001"},
        {0.00009999999f, "9.999999e-05"},
        {0.000099999997f, "0.0001"},
        {123456.7f, "123456.7"},
        {0.02f, "0.02"},
        {14.96f, "14.96"},
    };
    for (const Case& c : cases) EXPECT_EQ(host::floatText(c.in), c.out) << c.in;
}

// Every float's text is printf's %.7g: a sample through the bit patterns from 1e-6 to
// 1e8 (the race clock and the HUD's numbers included), both signs.
TEST(FloatText, AgreesWithPrintfThroughTheRange) {
    const float from = 1e-6f, to = 1e8f;
    std::uint32_t lo = 0, hi = 0;
    std::memcpy(&lo, &from, 4);
    std::memcpy(&hi, &to, 4);
    int mismatches = 0;
    for (std::uint32_t bits = lo; bits < hi; bits += 9973) {
        float f = 0.0f;
        std::memcpy(&f, &bits, 4);
        for (float v : {f, -f}) {
            char want[32];
            std::snprintf(want, sizeof want, "%.7g", static_cast<double>(v));
            if (host::floatText(v) != want && ++mismatches <= 5)
                ADD_FAILURE() << want << " " << host::floatText(v);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Where the first digit's place is found from the binary exponent, the edges are the
// powers of ten and of two: each, and the floats on either side, as printf writes them.
TEST(FloatText, AgreesWithPrintfAtPowersOfTenAndTwo) {
    std::vector<float> edges;
    for (int k = -5; k <= 7; ++k) edges.push_back(static_cast<float>(std::pow(10.0, k)));
    for (int e = -17; e <= 24; ++e) edges.push_back(std::ldexp(1.0f, e));
    for (float edge : edges)
        for (float v : {std::nextafter(edge, 0.0f), edge, std::nextafter(edge, 1e30f)})
            for (float signedV : {v, -v}) {
                char want[32];
                std::snprintf(want, sizeof want, "%.7g", static_cast<double>(signedV));
                EXPECT_EQ(host::floatText(signedV), want);
            }
}
