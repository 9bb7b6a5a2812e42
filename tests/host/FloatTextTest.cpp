#include <gtest/gtest.h>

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
    };
    for (const Case& c : cases) EXPECT_EQ(host::floatText(c.in), c.out) << c.in;
}
