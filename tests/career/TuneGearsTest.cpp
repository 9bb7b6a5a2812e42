/*
 * Builds a small tuning screen on a headless host and checks how a gearing preset travels between
 * the profile, the component and its text. Stored values go in before open(), which creates the
 * component and runs the frame that turns them into levels and a caption. Presets are then chosen
 * through press() and read back from the profile under the current car's keys.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "career/TuneGears.h"
#include "profile/ProfileKeys.h"

namespace {

class GearingScreen : public ::testing::Test, public ScreenFixture {
protected:
    TuneGears* gears = nullptr;
    host::Text* mode = nullptr;

    // The pointers gears and mode stay null until this has run.
    void open() {
        h.registerScreen("Tuning", [this](host::Host& hh) {
            mode = &makeText(hh, "GearMode");
            // No preset uses this placeholder, so an untouched text can be told from a written
            // one.
            mode->text = "(layout text)";
            gears = &hh.createObject("Gears").addComponent<TuneGears>();
            gears->gearMode = mode;
        });
        h.loadScreen("Tuning");
        frame();
    }
};

} // namespace

TEST_F(GearingScreen, NeverChosenShowsMediumRangeWhileRacesUseStock) {
    profile().writeInt(ProfileKeys::carNumber, 7);
    open();
    EXPECT_EQ(mode->text, "Medium Range");
    EXPECT_EQ(gears->transGearsLevel, 1);
    EXPECT_EQ(gears->differentialGearsLevel, 1);
    // The race screens read the same key with their own default.
    EXPECT_EQ(profile().readInt(ProfileKeys::perCar(ProfileKeys::transGearsLevel, 7),
                                ProfileKeys::kRaceGearsDefault),
              0);
}

TEST_F(GearingScreen, EachPresetWritesBothKeysOfTheCurrentCar) {
    struct Case {
        void (TuneGears::*choose)();
        int value;
        const char* text;
    } cases[] = {
        {&TuneGears::TuneGearingSpecs1, 0, "Long Range"},
        {&TuneGears::TuneGearingSpecs2, 1, "Medium Range"},
        {&TuneGears::TuneGearingSpecs3, 2, "Low Range"},
    };
    profile().writeInt(ProfileKeys::carNumber, 7);
    open();
    for (const Case& c : cases) {
        press(*gears, c.choose);
        // The key is spelled out to pin its stored form, the name followed by the car number. The
        // default -1 matches no preset, so an unwritten key fails.
        EXPECT_EQ(profile().readInt("transGearsLevel7", -1), c.value);
        EXPECT_EQ(profile().readInt("differentialGearsLevel7", -1), c.value);
        frame();
        EXPECT_EQ(mode->text, c.text);
    }
}

TEST_F(GearingScreen, WithoutACarTheChoiceGoesToCarZero) {
    open();
    press(*gears, &TuneGears::TuneGearingSpecs3);
    EXPECT_EQ(profile().readInt("transGearsLevel0", -1), 2);
    EXPECT_EQ(profile().readInt("differentialGearsLevel0", -1), 2);
}

TEST_F(GearingScreen, UnknownStoredPresetKeepsTheText) {
    profile().writeInt(ProfileKeys::carNumber, -3);
    // The car number goes into the key as it stands, minus sign included; level 9 is kept as read
    // though no caption belongs to it.
    profile().writeInt("transGearsLevel-3", 9);
    open();
    EXPECT_EQ(mode->text, "(layout text)");
    EXPECT_EQ(gears->transGearsLevel, 9);
}
