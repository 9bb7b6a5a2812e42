/*
 * Checks the price arithmetic of car upgrades through static functions, then the upgrade screen as
 * a whole on a test host. A screen test first writes the profile, then calls open(), which builds
 * the screen and runs one frame, and then reads the shop's fields, the panel's texts, the shown
 * car or the profile. A press on a shop button changes the stored level and money at once; the
 * texts and the stored car level are read again after another frame. The shop's costs and car
 * number are static, so they outlive any one screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ScreenFixture.h"
#include "career/CarDealer.h"
#include "career/ShowUpgradeCost.h"
#include "career/UpgradePart.h"
#include "career/VehicleTuning.h"
#include "content/CarTemplates.h"
#include "data/CarTable.h"
#include "menus/InstantitiatePlayer.h"
#include "profile/PlayerSettings.h"
#include "profile/ProfileKeys.h"
#include "vehicle/Car.h"

namespace {

// Serves as an extreme level and also as an expected price: a product too large for an int has to
// come out as the int maximum, not wrapped.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// Builds a small upgrade screen with a placed car, the shop and the cost panel. Both pointers are
// null until open() has run, and a second open() points them at the new screen's components, so a
// test should not keep copies of them across it.
class UpgradeShop : public ::testing::Test, public ScreenFixture {
protected:
    VehicleTuning* shop = nullptr;
    ShowUpgradeCost* panel = nullptr;

    void SetUp() override {
        // Both are static and would carry over from the previous test. With -1 set here, a later
        // carNumber of 0 shows that the shop wrote it.
        InstantitiatePlayer::car = nullptr;
        VehicleTuning::carNumber = -1;
        // The templates have to be registered before a screen that places a car is loaded.
        content::registerCarTemplates(h);
    }
    void open() {
        // The builder captures the fixture, so shop and panel are filled in while the screen is
        // being built, not when it is registered.
        h.registerScreen("Upgrades", [this](host::Host& hh) {
            hh.createObject("Placement").addComponent<InstantitiatePlayer>();
            shop = &hh.createObject("Shop").addComponent<VehicleTuning>();
            panel = &hh.createObject("Costs").addComponent<ShowUpgradeCost>();
            // Each field gets a text object of its own, so a level or cost written to the wrong
            // field shows up.
            panel->EngineLevel = &makeText(hh);
            panel->EngineUpgradeCost = &makeText(hh);
            panel->TransmissionLevel = &makeText(hh);
            panel->TransmissionUpgradeCost = &makeText(hh);
            panel->DifferentialLevel = &makeText(hh);
            panel->DifferentialUpgradeCost = &makeText(hh);
            panel->BodyLevel = &makeText(hh);
            panel->BodyUpgradeCost = &makeText(hh);
            panel->GripLevel = &makeText(hh);
            panel->GripUpgradeCost = &makeText(hh);
        });
        h.loadScreen("Upgrades");
        // The tests read costs and texts right after this frame, so whatever they should reflect
        // has to be in the profile before open() is called.
        frame();
    }
    // Writes one level to all five parts of a car. A test that wants one part to differ writes
    // that key afterwards, as the engineLevel99 case does.
    void setLevels(int car, int level) {
        for (auto name : {ProfileKeys::engineLevel, ProfileKeys::transmissionLevel,
                          ProfileKeys::differentialLevel, ProfileKeys::bodyLevel, ProfileKeys::gripLevel})
            profile().writeInt(ProfileKeys::perCar(name, car), level);
    }
};

} // namespace

TEST(UpgradePrice, StepTimesBaseTimesLevel) {
    // The price list of a level-1 car, and a level-2 engine step. A level out of 0 to 6
    // is priced as its nearest bound, and no base level makes a price negative.
    struct Case {
        int level, base;
        float defaultLevel;
        int price;
    } cases[] = {
        {0, 650, 1.0f, 650},  {5, 650, 1.0f, 3900},       {0, 450, 1.0f, 450},      {5, 450, 1.0f, 2700},
        {2, 350, 1.0f, 1050}, {5, 350, 1.0f, 2100},       {3, 650, 2.0f, 5200},     {3, 650, 2.9f, 5200},
        {4, 650, 0.0f, 0},    {kMax, 650, 1.0f, 4550},    {kMin, 650, 1.0f, 650},   {1, 650, 1e30f, kMax},
        {1, 650, -1e30f, 0},  {1, 650, std::nanf(""), 0}, {kMax, 650, 1e30f, kMax}, {-5, 650, 2.0f, 1300},
        {7, 650, 1.0f, 4550}, {1, 650, -2.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VehicleTuning::UpgradePrice(c.level, c.base, c.defaultLevel), c.price)
            << c.level << " " << c.base << " " << c.defaultLevel;
}

// The engine at level 3 costs 4 x 650 x 2 = 5200; the parts still at level 0 cost twice their
// base, 900 or 700. The money equals the engine's price, so a shop that asked for more than the
// price would fail here.
TEST_F(UpgradeShop, PriceLevelTextsAndABuyAtExactlyThePrice) {
    profile().writeInt(ProfileKeys::carNumber, 10); // Skyline R34, base level 2
    profile().writeInt("engineLevel10", 3);
    profile().writeInt(ProfileKeys::money, 5200);
    open();
    EXPECT_EQ(VehicleTuning::carNumber, 10);
    EXPECT_EQ(shop->carDefaultLevel, 2.0f);
    EXPECT_EQ(VehicleTuning::engineUpgradeCost, 5200);
    EXPECT_EQ(panel->EngineLevel->text, "Current Level 3");
    EXPECT_EQ(panel->EngineUpgradeCost->text, "$5200");
    EXPECT_EQ(panel->TransmissionUpgradeCost->text, "$900");
    EXPECT_EQ(panel->DifferentialUpgradeCost->text, "$900");
    EXPECT_EQ(panel->BodyUpgradeCost->text, "$700");
    EXPECT_EQ(panel->GripLevel->text, "Current Level 0");
    EXPECT_EQ(panel->GripUpgradeCost->text, "$700");

    press(*shop, &VehicleTuning::TuneEngine);
    EXPECT_EQ(profile().readInt("engineLevel10"), 4);
    EXPECT_EQ(profile().readInt(ProfileKeys::money, -1), 0);
    // The panel shows the new level only after a frame; the next step is then 5 x 650 x 2 = 6500.
    frame();
    EXPECT_EQ(panel->EngineLevel->text, "Current Level 4");
    EXPECT_EQ(panel->EngineUpgradeCost->text, "$6500");
    // Nothing left to pay the next step with.
    press(*shop, &VehicleTuning::TuneEngine);
    EXPECT_EQ(profile().readInt("engineLevel10"), 4);
}

// The rows fit factors of 1.25 for tiers 1 and 2, 1.6 for tier 3, 2.25 for tier 4 and 2.7 for tier
// 5. So 650 becomes 812.5 and rounds to 810, while 2100 becomes 2625 and the half rounds up to
// 2630. A price already at kMax stays there.
TEST(UpgradePrice, TheLongPaceRaisesEachTiersPrices) {
    // The shop's price at the pace the profile holds: the standard pace is the plain
    // price; the long one the car's tier's row, to the nearest $10.
    struct Case {
        int level, base;
        float defaultLevel;
        int standard, longPace;
    } cases[] = {
        {0, 650, 1.0f, 650, 810},    {5, 350, 1.0f, 2100, 2630},  {3, 650, 2.0f, 5200, 6500},
        {5, 350, 3.0f, 6300, 10080}, {2, 450, 4.0f, 5400, 12150}, {5, 650, 5.0f, 19500, 52650},
        {4, 650, 0.0f, 0, 0},        {1, 650, 1e30f, kMax, kMax},
    };
    // The standard store is left empty on purpose: a profile without a pace key has to be priced
    // at the standard pace.
    host::MemoryProfileStore standard, longPace;
    longPace.writeInt(PlayerSettings::careerPace.key, PlayerSettings::kLongPace);
    for (const Case& c : cases) {
        EXPECT_EQ(VehicleTuning::StepPrice(standard, c.level, c.base, c.defaultLevel), c.standard)
            << c.level << " " << c.base << " " << c.defaultLevel;
        EXPECT_EQ(VehicleTuning::StepPrice(longPace, c.level, c.base, c.defaultLevel), c.longPace)
            << c.level << " " << c.base << " " << c.defaultLevel;
    }
}

TEST(UpgradePrice, TheStandardPaceIsEveryPriceAsBefore) {
    // Every part at every level on every car, and every car at the dealer: the standard
    // pace (missing, chosen, or a damaged value) asks exactly the plain prices.
    host::MemoryProfileStore missing, chosen, damaged;
    chosen.writeInt(PlayerSettings::careerPace.key, PlayerSettings::kStandardPace);
    // The pace is stored as an int, so a float under its key is a value of the wrong type and has
    // to count as the standard pace.
    damaged.writeFloat(PlayerSettings::careerPace.key, 1.0f);
    for (const host::MemoryProfileStore* p : {&missing, &chosen, &damaged})
        for (const CarRow& car : CarTable::kRows) {
            EXPECT_EQ(CarDealer::CarPrice(*p, car.carNumber), car.price) << car.displayName;
            // This proves only that the two functions agree; the amounts themselves are held by
            // the price list in StepTimesBaseTimesLevel.
            for (const UpgradePart& part : kUpgradeParts)
                for (int level = 0; level <= kMaxLevel; ++level)
                    EXPECT_EQ(VehicleTuning::StepPrice(*p, level, part.basePrice, car.defaultLevel),
                              VehicleTuning::UpgradePrice(level, part.basePrice, car.defaultLevel))
                        << car.displayName << " " << part.name << " " << level;
        }
}

TEST_F(UpgradeShop, TheLongPaceShowsAndChargesItsPrice) {
    profile().writeInt(PlayerSettings::careerPace.key, PlayerSettings::kLongPace);
    profile().writeInt(ProfileKeys::carNumber, 10); // Skyline R34, tier 2
    profile().writeInt("engineLevel10", 3);
    // One dollar below 5200 x 1.25 = 6500 but well above the standard 5200, so a shop that showed
    // the long price and tested the plain one would sell here.
    profile().writeInt(ProfileKeys::money, 6499);
    open();
    EXPECT_EQ(panel->EngineUpgradeCost->text, "$6500"); // 5200 at the standard pace
    // 700 x 1.25 = 875, which rounds up to 880.
    EXPECT_EQ(panel->GripUpgradeCost->text, "$880");    // 700
    press(*shop, &VehicleTuning::TuneEngine);
    EXPECT_EQ(profile().readInt("engineLevel10"), 3) << "a dollar short";
    profile().writeInt(ProfileKeys::money, 6500);
    frame();
    press(*shop, &VehicleTuning::TuneEngine);
    EXPECT_EQ(profile().readInt("engineLevel10"), 4);
    EXPECT_EQ(profile().readInt(ProfileKeys::money, -1), 0);
}

// Car 3 has base level 1 and no stored levels, so each first step costs just its base price. Money
// runs 10000, 9350, 8900, 8450, 8100, 7750. Transmission and differential cost the same, so only
// the level key tells those two buttons apart.
TEST_F(UpgradeShop, EachButtonRaisesItsOwnComponent) {
    struct Case {
        void (VehicleTuning::*tune)();
        std::string_view key;
        int price;
    } cases[] = {
        {&VehicleTuning::TuneEngine, ProfileKeys::engineLevel, 650},
        {&VehicleTuning::TuneTransmission, ProfileKeys::transmissionLevel, 450},
        {&VehicleTuning::TuneDifferential, ProfileKeys::differentialLevel, 450},
        {&VehicleTuning::TuneBody, ProfileKeys::bodyLevel, 350},
        {&VehicleTuning::TuneGrip, ProfileKeys::gripLevel, 350},
    };
    profile().writeInt(ProfileKeys::carNumber, 3);
    profile().writeInt(ProfileKeys::money, 10000);
    open();
    int money = 10000;
    for (const Case& c : cases) {
        press(*shop, c.tune);
        money -= c.price;
        EXPECT_EQ(profile().readInt(ProfileKeys::perCar(c.key, 3)), 1) << c.key;
        EXPECT_EQ(profile().readInt(ProfileKeys::money), money) << c.key;
        frame();
    }
}

// A stored level above the top is treated as the top but not rewritten: 99 stays 99 and no money
// is taken. A level below 0 is corrected by buying, from -2 straight to 1.
TEST_F(UpgradeShop, MaxLevelShowsAndStops) {
    profile().writeInt(ProfileKeys::carNumber, 3);
    profile().writeInt("engineLevel3", 6);
    profile().writeInt("gripLevel3", 99);
    profile().writeInt("bodyLevel3", -2);
    profile().writeInt(ProfileKeys::money, 1000000);
    open();
    EXPECT_EQ(panel->EngineLevel->text, "Max Level");
    EXPECT_EQ(panel->EngineUpgradeCost->text, "");
    EXPECT_EQ(panel->GripLevel->text, "Max Level");
    press(*shop, &VehicleTuning::TuneEngine);
    press(*shop, &VehicleTuning::TuneGrip);
    EXPECT_EQ(profile().readInt("engineLevel3"), 6);
    EXPECT_EQ(profile().readInt("gripLevel3"), 99);
    EXPECT_EQ(profile().readInt(ProfileKeys::money), 1000000);
    // A level below 0 counts as 0: shown, priced and bought as the first step.
    EXPECT_EQ(panel->BodyLevel->text, "Current Level 0");
    EXPECT_EQ(panel->BodyUpgradeCost->text, "$350");
    press(*shop, &VehicleTuning::TuneBody);
    EXPECT_EQ(profile().readInt("bodyLevel3"), 1);
    EXPECT_EQ(profile().readInt(ProfileKeys::money), 1000000 - 350);
}

// Each upgrade step adds 1/32 to the base level: five parts at 6 make 30 steps, and 2 + 30/32 =
// 2.9375. A fully upgraded car thus stays below the next whole level, and its floored level
// remains 2. These fractions are exact in binary, so the floats can be compared for equality.
TEST_F(UpgradeShop, CarLevelAndTier) {
    profile().writeInt(ProfileKeys::carNumber, 10); // base level 2
    setLevels(10, 6);
    open();
    EXPECT_EQ(profile().readFloat(ProfileKeys::playerCarLevel), 2.9375f);
    EXPECT_EQ(profile().readFloat(ProfileKeys::playerCarLevelFloored), 2.0f);
    EXPECT_EQ(shop->playerCarLevel, 2.9375f);
    EXPECT_EQ(shop->playerCarLevelFloored, 2.0f);
}

// A missing car number reads as 0 and the base level is then 0, so the price is 1 x 650 x 0 = 0.
// The step is still stored, and one step makes a car level of 1/32 = 0.03125.
TEST_F(UpgradeShop, WithoutACarStepsAreFreeAndGoToCarZero) {
    profile().writeInt(ProfileKeys::money, 100);
    open();
    EXPECT_EQ(VehicleTuning::carNumber, 0);
    EXPECT_EQ(VehicleTuning::engineUpgradeCost, 0);
    EXPECT_EQ(panel->EngineUpgradeCost->text, "$0");
    press(*shop, &VehicleTuning::TuneEngine);
    EXPECT_EQ(profile().readInt("engineLevel0"), 1);
    EXPECT_EQ(profile().readInt(ProfileKeys::money), 100);
    frame();
    EXPECT_EQ(profile().readFloat(ProfileKeys::playerCarLevel), 0.03125f);
}

TEST_F(UpgradeShop, LevelsAndPresetsReachTheShownCar) {
    profile().writeInt(ProfileKeys::carNumber, 3);
    profile().writeInt("engineLevel3", 4);
    profile().writeInt("transmissionLevel3", 2);
    profile().writeInt("differentialLevel3", 7); // above the top: counts as 6
    profile().writeInt("differentialGearsLevel3", 2);
    open();
    host::GameObject* shown = h.findWithTag("Player");
    ASSERT_NE(shown, nullptr);
    Car* car = shown->getComponent<Car>();
    // The shop has to hold the same component that the tag finds; otherwise the checks below would
    // say nothing about the car the shop tunes.
    EXPECT_EQ(shop->playerCar.get(), car);
    EXPECT_EQ(car->engineTuning.type, TuningType::Level4RaceSpec);
    EXPECT_EQ(car->transmissionTuning.type, TuningType::Level2TunerSpec);
    EXPECT_EQ(car->differentialTuning.type, TuningType::Level6MagicSpec);
    // Never chosen in the gearing screen: preset 1 here.
    EXPECT_EQ(shop->transGearsLevel, 1);
    EXPECT_EQ(car->transmissionGearsTuning.type, GearsTuningType::ShortSportsSpec);
    EXPECT_EQ(car->differentialGearsTuning.type, GearsTuningType::ShortDragSpec);
}

TEST_F(UpgradeShop, UntrustedProfileValuesStayDefined) {
    // No catalogue entry, so the stored base level is used as it is.
    profile().writeInt(ProfileKeys::carNumber, 99);
    // This lies below the smallest int, -2147483648, so a plain conversion to int would be
    // undefined.
    profile().writeFloat(ProfileKeys::carDefaultLevel, -3e9f);
    // Adding such levels up as ints would overflow, so they have to be bounded first. The engine
    // is then set back to 0 to leave one part that can be bought.
    setLevels(99, kMax);
    profile().writeInt("engineLevel99", 0);
    profile().writeInt(ProfileKeys::money, 10);
    open();
    // A base level below 0 prices every step at 0, never below: buying pays nothing out.
    EXPECT_EQ(VehicleTuning::engineUpgradeCost, 0);
    press(*shop, &VehicleTuning::TuneEngine);
    EXPECT_EQ(profile().readInt(ProfileKeys::money), 10);
    EXPECT_EQ(profile().readInt("engineLevel99"), 1);
    frame();
    EXPECT_TRUE(std::isfinite(profile().readFloat(ProfileKeys::playerCarLevel)));

    // Not a number cannot be converted to an int either: the price has to come out as 0, while the
    // floored level simply stays not a number.
    profile().writeFloat(ProfileKeys::carDefaultLevel, std::nanf(""));
    open();
    EXPECT_EQ(VehicleTuning::transmissionUpgradeCost, 0);
    EXPECT_TRUE(std::isnan(profile().readFloat(ProfileKeys::playerCarLevelFloored)));
}
