// The settings table: every row round-trips through the profile and its text form,
// stored values are untrusted (out of range, wrong type, not a number), a tap cycles.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "profile/PlayerSettings.h"
#include "profile/ProfileCodec.h"

using host::MemoryProfileStore;
namespace PS = PlayerSettings;

namespace {
using namespace PlayerSettings;

// An int outside a row's range is dropped for the default, not pulled to the nearest end: proStart
// runs from 0 to 1 with default 0, so a stored 2 reads as 0, where clamping would have given 1.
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
        // One store serves the whole table, since each write replaces the value the case before it
        // left under the same key.
        p.writeInt(proStart.key, c.stored);
        EXPECT_EQ(read(p, proStart), c.reads) << c.what;
    }
    p.clear();
    p.writeFloat(speedUnits.key, 1.0f); // a float where an int belongs
    EXPECT_EQ(read(p, speedUnits), kKmh);
}

// Starts from an empty store, so the first cycle steps on from the default km/h to mph, and the
// second finds no higher value and wraps to km/h.
TEST(PlayerSettings, CyclingWrapsAndWritesClampAndValuesHaveNames) {
    host::MemoryProfileStore p;
    EXPECT_EQ(cycle(p, speedUnits), kMph);
    // The fallback of -5 lies outside the row's range, so the check passes only if cycle really
    // stored the new value rather than just returning it.
    EXPECT_EQ(p.readInt(speedUnits.key, -5), kMph);
    EXPECT_EQ(cycle(p, speedUnits), kKmh);
    // Writing clamps where reading falls back to the default: 9 is stored as 1, the row's highest
    // value.
    write(p, proStart, 9);
    EXPECT_EQ(p.readInt(proStart.key, -5), 1);
    EXPECT_EQ(valueName(proStart, 1), "On");
    EXPECT_EQ(valueName(speedUnits, kKmh), "km/h");
    // A value with no name of its own is shown as its decimal number.
    EXPECT_EQ(valueName(proStart, 7), "7");
    for (const SettingRow* row : kRows) {
        EXPECT_GE(row->defaultValue, row->minValue) << row->key;
        EXPECT_LE(row->defaultValue, row->maxValue) << row->key;
    }
    // Every setting starts as the game always played: pro start and the left-handed
    // layout off, km/h, full volume, the full picture (vibration is new to phones only).
    EXPECT_EQ(proStart.defaultValue, 0);
    EXPECT_EQ(leftHanded.defaultValue, 0);
    EXPECT_EQ(speedUnits.defaultValue, kKmh);
    EXPECT_EQ(graphicsQuality.defaultValue, kHigh);
    EXPECT_EQ(soundVolume.defaultValue, soundVolume.maxValue);
    EXPECT_EQ(musicVolume.defaultValue, musicVolume.maxValue);
}

} // namespace

TEST(PlayerSettings, AFreshProfileReadsEveryDefault) {
    MemoryProfileStore profile;
    std::set<std::string_view> keys;
    for (const PS::SettingRow* row : PS::kRows) {
        EXPECT_EQ(PS::read(profile, *row), row->defaultValue) << row->key;
        // insert reports false for a key already in the set. Two rows with one key would overwrite
        // each other's stored value.
        EXPECT_TRUE(keys.insert(row->key).second) << row->key << " twice";
        EXPECT_LE(row->minValue, row->defaultValue);
        EXPECT_LE(row->defaultValue, row->maxValue);
        // Rows without names, such as the volumes, are allowed. A row with names needs one for
        // each value from lowest to highest: a range of 0 to 1 needs 1 - 0 + 1 = 2.
        if (!row->valueNames.empty()) {
            EXPECT_EQ(row->valueNames.size(), size_t(row->maxValue - row->minValue + 1)) << row->key;
        }
    }
    // Nothing that changes a race is on by default, and the volumes start full.
    EXPECT_EQ(PS::read(profile, PS::proStart), 0);
    EXPECT_EQ(PS::read(profile, PS::leftHanded), 0);
    EXPECT_EQ(PS::read(profile, PS::speedUnits), PS::kKmh);
    EXPECT_EQ(PS::read(profile, PS::graphicsQuality), PS::kHigh);
    EXPECT_FLOAT_EQ(PS::level(profile, PS::soundVolume), 1.0f);
    EXPECT_TRUE(profile.values().empty()) << "reading writes nothing";
}

TEST(PlayerSettings, EveryValueOfEveryRowSurvivesTheSaveFile) {
    for (const PS::SettingRow* row : PS::kRows)
        for (std::int32_t v = row->minValue; v <= row->maxValue; ++v) {
            // A new store for each value keeps a failed write from being hidden by what the
            // previous value left behind.
            MemoryProfileStore profile;
            PS::write(profile, *row, v);
            MemoryProfileStore::Map back;
            std::string error;
            // Stops the test at the first failed decode, because the reads below would then only
            // be looking at defaults.
            ASSERT_TRUE(ProfileCodec::decode(ProfileCodec::encode(profile.values()), back, error)) << error;
            MemoryProfileStore reloaded;
            reloaded.replaceAll(back);
            EXPECT_EQ(PS::read(reloaded, *row), v) << row->key;
        }
    // The volumes are floats of 0 to 1 under the keys the sound reads.
    MemoryProfileStore profile;
    PS::write(profile, PS::musicVolume, 7);
    // Compared exactly, not with a tolerance: step 7 of 10 must be stored as the very float that
    // the literal 0.7f gives. The fallback of -1 shows up a missing key.
    EXPECT_EQ(profile.readFloat("musicVolume", -1.0f), 0.7f)
        << "the float nearest 0.7, as a save file shows it";
    PS::write(profile, PS::speedUnits, PS::kMph);
    EXPECT_EQ(profile.readInt("speedUnits", -1), 1);
}

// Volumes and choices treat bad numbers differently. A finite volume is clamped, so -3.0 reads as
// 0, while NaN and both infinities read as the default 10; negative infinity is therefore not
// taken for silence. A choice outside its range goes back to its default.
TEST(PlayerSettings, UntrustedValuesReadSafely) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // read gives the nearest tenth while level keeps the stored fraction: 0.55 reads as step 6 and
    // 0.54 as step 5, yet both play at exactly the level stored.
    struct FloatCase {
        float stored;
        std::int32_t reads; // sound volume, tenths
        float level;        // as the sound uses it
    } levels[] = {{0.55f, 6, 0.55f}, {0.54f, 5, 0.54f}, {1.5f, 10, 1.0f}, {-3.0f, 0, 0.0f},
                  {nan, 10, 1.0f},   {inf, 10, 1.0f},   {-inf, 10, 1.0f}, {1e30f, 10, 1.0f}};
    for (const FloatCase& c : levels) {
        MemoryProfileStore profile;
        profile.writeFloat("soundVolume", c.stored);
        EXPECT_EQ(PS::read(profile, PS::soundVolume), c.reads) << c.stored;
        EXPECT_FLOAT_EQ(PS::level(profile, PS::soundVolume), c.level) << c.stored;
    }
    struct IntCase {
        std::int32_t stored;
        std::int32_t reads; // units
    } choices[] = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}, {std::numeric_limits<std::int32_t>::min(), 0}};
    for (const IntCase& c : choices) {
        MemoryProfileStore profile;
        profile.writeInt("speedUnits", c.stored);
        EXPECT_EQ(PS::read(profile, PS::speedUnits), c.reads) << c.stored;
    }
    // The wrong type under a key reads as the default.
    MemoryProfileStore profile;
    profile.writeFloat("speedUnits", 1.0f);
    // An int 0 would mean silence if it were converted, so reading 10 proves that the type is
    // checked before the value.
    profile.writeInt("soundVolume", 0);
    EXPECT_EQ(PS::read(profile, PS::speedUnits), PS::kKmh);
    EXPECT_EQ(PS::read(profile, PS::soundVolume), 10);
}

TEST(PlayerSettings, WritesClampAndStepsStopAtTheEnds) {
    MemoryProfileStore profile;
    // Both ends of the clamp are tried, and the second write leaves the row at its lowest value,
    // from which the three cycles below visit each quality and wrap.
    PS::write(profile, PS::graphicsQuality, 9);
    EXPECT_EQ(PS::read(profile, PS::graphicsQuality), PS::kHigh);
    PS::write(profile, PS::graphicsQuality, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(PS::read(profile, PS::graphicsQuality), PS::kLow);
    EXPECT_EQ(PS::cycle(profile, PS::graphicsQuality), PS::kMedium);
    EXPECT_EQ(PS::cycle(profile, PS::graphicsQuality), PS::kHigh);
    EXPECT_EQ(PS::cycle(profile, PS::graphicsQuality), PS::kLow) << "wraps";

    // Nothing is stored yet, so the step starts from the default 10. Unlike cycle, step stops at
    // the end of the range.
    EXPECT_EQ(PS::step(profile, PS::soundVolume, +1), 10) << "already full";
    EXPECT_EQ(PS::step(profile, PS::soundVolume, -3), 7);
    // From 7, the largest possible step down must end at 0 and not wrap round to a high volume.
    EXPECT_EQ(PS::step(profile, PS::soundVolume, std::numeric_limits<std::int32_t>::min()), 0);
    EXPECT_FLOAT_EQ(PS::level(profile, PS::soundVolume), 0.0f);
    // setLevel stores the fraction itself, so 0.35 is not rounded to a tenth as a step would be.
    PS::setLevel(profile, PS::soundVolume, 0.35f);
    EXPECT_FLOAT_EQ(PS::level(profile, PS::soundVolume), 0.35f) << "a level between the steps is kept";
    PS::setLevel(profile, PS::soundVolume, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(PS::level(profile, PS::soundVolume), 0.35f) << "NaN changes nothing";
    PS::setLevel(profile, PS::soundVolume, 9.0f);
    EXPECT_FLOAT_EQ(PS::level(profile, PS::soundVolume), 1.0f);
    EXPECT_EQ(PS::valueName(PS::speedUnits, 1), "mph");
    EXPECT_EQ(PS::valueName(PS::soundVolume, 4), "4");
}
