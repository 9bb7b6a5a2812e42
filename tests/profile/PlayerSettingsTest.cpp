// The settings table: stored values read as untrusted, writes clamp, a tap cycles.
#include <gtest/gtest.h>

#include <limits>

#include "profile/PlayerSettings.h"

using namespace PlayerSettings;

TEST(PlayerSettings, AMissingWrongTypedOrOutOfRangeValueReadsAsTheDefault) {
    host::MemoryProfileStore p;
    EXPECT_EQ(read(p, proStart), 0);
    struct Case {
        const char* what;
        std::int32_t stored;
        std::int32_t reads;
    } cases[] = {{"on", 1, 1},
                 {"off", 0, 0},
                 {"above the range", 2, 0},
                 {"below it", -1, 0},
                 {"the lowest int", std::numeric_limits<std::int32_t>::min(), 0}};
    for (const Case& c : cases) {
        p.writeInt(proStart.key, c.stored);
        EXPECT_EQ(read(p, proStart), c.reads) << c.what;
    }
    p.clear();
    p.writeFloat(speedUnits.key, 1.0f); // a float where an int belongs
    EXPECT_EQ(read(p, speedUnits), kKmh);
}

TEST(PlayerSettings, CyclingWrapsAndWritesClampAndValuesHaveNames) {
    host::MemoryProfileStore p;
    EXPECT_EQ(cycle(p, speedUnits), kMph);
    EXPECT_EQ(p.readInt(speedUnits.key, -5), kMph);
    EXPECT_EQ(cycle(p, speedUnits), kKmh);
    write(p, proStart, 9);
    EXPECT_EQ(p.readInt(proStart.key, -5), 1);
    EXPECT_EQ(valueName(proStart, 1), "On");
    EXPECT_EQ(valueName(speedUnits, kKmh), "km/h");
    EXPECT_EQ(valueName(proStart, 7), "7");
    for (const SettingRow* row : kRows) {
        EXPECT_GE(row->defaultValue, row->minValue) << row->key;
        EXPECT_LE(row->defaultValue, row->maxValue) << row->key;
        EXPECT_EQ(row->defaultValue, 0) << row->key << ": every setting starts as the game always played";
    }
}
