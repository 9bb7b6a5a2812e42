// ValueText: a readout formats its value only when the value changes, and never leaves
// a Text showing anything but the formatted value.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/FloatText.h"
#include "host/ValueText.h"

TEST(ValueText, FormatsOnlyWhenTheValueOrTheTextChanged) {
    host::Text speed, other;
    host::ValueText<float> shown;
    int formatted = 0;
    auto format = [&](float v) {
        ++formatted;
        return host::floatText(v);
    };
    struct Step {
        host::Text* text;
        float value;
        const char* wrote; ///< what another writer put in the Text first, or nullptr
        int formattedAfter;
        const char* shows;
    } steps[] = {
        {&speed, 1.5f, nullptr, 1, "1.5"},
        {&speed, 1.5f, nullptr, 1, "1.5"}, // the same value: nothing to do
        {&speed, 2.25f, nullptr, 2, "2.25"},
        {&speed, 2.25f, "GO!", 3, "2.25"},   // someone else wrote to it: set again
        {&other, 2.25f, nullptr, 4, "2.25"}, // another Text
        {&speed, 2.25f, nullptr, 4, "2.25"}, // still showing it
        {&speed, NAN, nullptr, 5, "NaN"},
        {&speed, NAN, nullptr, 6, "NaN"}, // NaN equals nothing, not even itself
        {nullptr, 3.0f, nullptr, 6, nullptr},
    };
    for (const Step& s : steps) {
        if (s.wrote) s.text->text = s.wrote;
        shown.show(s.text, s.value, format);
        EXPECT_EQ(formatted, s.formattedAfter) << s.value;
        if (s.shows) {
            EXPECT_EQ(s.text->text, s.shows) << s.value;
        }
    }
}
