// The rules a save brought in from outside must keep: every value the game writes
// passes, and a value it never writes is named with what is wrong.
#include <gtest/gtest.h>

#include <limits>

#include "data/SaveRules.h"

namespace {

host::ProfileValue integer(std::int32_t i) {
    host::ProfileValue v;
    v.i = i;
    return v;
}

host::ProfileValue decimal(float f) {
    host::ProfileValue v;
    v.type = host::ProfileValue::Type::Float;
    v.f = f;
    return v;
}

// A profile well into a career, as the game writes it (plus a key of a later version).
host::ProfileValues career() {
    return {
        {"money", integer(123456)},
        {"tokens", integer(0)},
        {"carNumber", integer(10)},
        {"firstStart", integer(1)},
        {"carDefaultLevel", decimal(2.0f)},
        {"playerCarLevel", decimal(2.9375f)},
        {"playerCarLevelFloored", decimal(2.0f)},
        {"carRank", integer(3)},
        {"opponent2Beaten", integer(1)},
        {"bossBeaten", integer(0)},
        {"playerTimeQuarterMile", decimal(12.48f)},
        {"oldPlayerTimeHalfMile", decimal(1000.0f)},
        {"opponentTime", decimal(14.1f)},
        {"engineLevel10", integer(6)},
        {"transGearsLevel10", integer(2)},
        {"carColor-1", integer(0)},
        {"carWheel10", integer(9)},
        {"Nissan_R34Bought", integer(1)},
        {"BMW_E30Bought", integer(0)}, // earlier versions recorded purchases as 0
        {"soundVolume", decimal(0.55f)},
        {"speedUnits", integer(1)},
        {"bestEtQuarterMile", decimal(11.9f)}, // not a key of this version: let through
    };
}

} // namespace

TEST(SaveRules, EverythingTheGameWritesPasses) {
    EXPECT_FALSE(SaveRules::check(career()).has_value());
    EXPECT_FALSE(SaveRules::check({}).has_value());
}

TEST(SaveRules, AValueTheGameNeverWritesIsNamed) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* key;
        host::ProfileValue value;
        const char* what;
    } cases[] = {
        {"engineLevel10", integer(99), "is 99; the game writes 0 to 6"},
        {"carColor3", integer(-1), "is -1; the game writes 0 to 5"},
        {"money", integer(-5), "is -5; the game writes 0 to any"},
        {"carNumber", integer(4), "is 4, which is no car of the game"},
        {"carRank", integer(0), "is 0; the game writes 1 to any"},
        {"playerCarLevelFloored", decimal(2.5f), "is 2.5; the game writes whole numbers"},
        {"playerTimeHalfMile", decimal(nan), "is not a number; the game writes 0 to any"},
        {"money", decimal(10.0f), "is a decimal; the game writes a whole number"},
        {"speedUnits", integer(2), "is 2; the game writes 0 to 1"},
        {"musicVolume", decimal(1.5f), "is 1.5; the game writes 0 to 1"},
        {"ChironBought", integer(7), "is 7; the game writes 0 to 1"},
    };
    for (const Case& c : cases) {
        host::ProfileValues values = career();
        values[c.key] = c.value;
        auto problem = SaveRules::check(values);
        ASSERT_TRUE(problem.has_value()) << c.key;
        EXPECT_EQ(problem->key, c.key);
        EXPECT_EQ(problem->what, c.what) << c.key;
    }
}
