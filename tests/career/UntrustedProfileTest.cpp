// Every value read from the profile is untrusted: whatever a damaged or edited profile
// holds in any key, the screens keep running, and what they show and pay stays sane:
// levels outside 0 to 6 count as the nearest bound (prices, car level, rewards, the
// race's set-up), no price or prize is negative, and a best time that is not a finite
// positive number counts as no best yet. Run under the sanitizers, this also finds
// overflow, bad conversions and out-of-range indexing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ScreenFixture.h"
#include "career/CarDealer.h"
#include "career/GiftScript.h"
#include "career/PlayerStats.h"
#include "career/Results.h"
#include "career/ShowUpgradeCost.h"
#include "career/TuneGears.h"
#include "career/VehicleTuning.h"
#include "content/CarTemplates.h"
#include "menus/Customization.h"
#include "menus/InstantitiatePlayer.h"
#include "profile/ProfileKeys.h"
#include "race/RaceScreenFixture.h"
#include "vehicle/CarLevels.h"

namespace {

constexpr std::int32_t kInts[] = {std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::min() + 1,
                                  -1000000,
                                  -1,
                                  0,
                                  1,
                                  5,
                                  6,
                                  7,
                                  17,
                                  1000000,
                                  std::numeric_limits<std::int32_t>::max() - 1,
                                  std::numeric_limits<std::int32_t>::max()};
const float kFloats[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::max(),
                         -std::numeric_limits<float>::max(),
                         -3e9f,
                         3e9f,
                         -0.0f,
                         0.5f,
                         2.0f,
                         5.0f};

} // namespace

TEST(UntrustedProfile, AnyStoredValueKeepsEveryScreenRunning) {
    host::Random pick(77);
    int placed = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        ScreenFixture f;
        host::Host& h = f.h;
        content::registerCarTemplates(h);
        InstantitiatePlayer::car = nullptr;
        GiftScript::TimeStarted = host::Time::kZeroDateMillis;
        GiftScript::TotalTime = 0;
        auto anyInt = [&] { return kInts[pick.range(0, int(std::size(kInts)))]; };
        auto anyFloat = [&] { return kFloats[pick.range(0, int(std::size(kFloats)))]; };

        // The current car: a real one or any number at all.
        const std::int32_t car = pick.range(0, 2) ? pick.range(-1, 18) : anyInt();
        auto& p = h.profile();
        p.writeInt(ProfileKeys::carNumber, car);
        for (auto key : {ProfileKeys::money, ProfileKeys::tokens, ProfileKeys::firstStart})
            p.writeInt(key, anyInt());
        for (auto key :
             {ProfileKeys::carDefaultLevel, ProfileKeys::playerCarLevel, ProfileKeys::playerCarLevelFloored})
            p.writeFloat(key, anyFloat());
        for (auto name :
             {ProfileKeys::engineLevel, ProfileKeys::transmissionLevel, ProfileKeys::differentialLevel,
              ProfileKeys::bodyLevel, ProfileKeys::gripLevel, ProfileKeys::transGearsLevel,
              ProfileKeys::differentialGearsLevel, ProfileKeys::carColor, ProfileKeys::carWheel}) {
            p.writeInt(ProfileKeys::perCar(name, car), anyInt());
            p.writeInt(ProfileKeys::perCar(name, 0), anyInt());
        }
        for (const CarDealer::Row& row : CarDealer::kRows) p.writeInt(row.recordKey, anyInt());

        const std::int32_t moneyBefore = p.readInt(ProfileKeys::money);

        // One screen with every component of the career and menus that reads the profile.
        VehicleTuning* shop = nullptr;
        ShowUpgradeCost* costs = nullptr;
        TuneGears* gears = nullptr;
        Customization* custom = nullptr;
        CarDealer* dealer = nullptr;
        GiftScript* gift = nullptr;
        const char* screen = pick.range(0, 2) ? "Upgrades" : "CasualRace";
        h.registerScreen(screen, [&](host::Host& hh) {
            hh.createObject("Placement").addComponent<InstantitiatePlayer>();
            shop = &hh.createObject("Shop").addComponent<VehicleTuning>();
            costs = &hh.createObject("Costs").addComponent<ShowUpgradeCost>();
            costs->EngineLevel = &ScreenFixture::makeText(hh);
            costs->EngineUpgradeCost = &ScreenFixture::makeText(hh);
            gears = &hh.createObject("Gears").addComponent<TuneGears>();
            gears->gearMode = &ScreenFixture::makeText(hh);
            custom = &hh.createObject("Custom").addComponent<Customization>();
            custom->materialRed = std::make_shared<host::Material>();
            custom->WheelType4 = std::make_shared<host::Mesh>();
            auto& stats = hh.createObject("Stats").addComponent<PlayerStats>();
            stats.moneyText = &ScreenFixture::makeText(hh);
            stats.playerCarLevelText = &ScreenFixture::makeText(hh);
            stats.carLevelBar = &hh.createUiObject("Bar", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10})
                                     .addComponent<host::Image>();
            dealer = &hh.createObject("Dealer").addComponent<CarDealer>();
            gift = &hh.createObject("Gift").addComponent<GiftScript>();
        });
        h.loadScreen(screen);
        for (int frame = 0; frame < 3; ++frame) {
            f.frame();
            f.press(*shop, &VehicleTuning::TuneEngine);
            f.press(*shop, &VehicleTuning::TuneGrip);
            f.press(*gears, &TuneGears::TuneGearingSpecs3);
            f.press(*custom, &Customization::SetRedMaterial);
            f.press(*custom, &Customization::SetRim4);
            f.press(*dealer, &CarDealer::purchaseChiron);
            f.press(*dealer, &CarDealer::purchaseSupraMk4tokens);
            f.press(*gift, &GiftScript::ClickOnGift);
        }
        f.frame(); // one more frame reads back what the presses wrote
        EXPECT_EQ(h.activeScreen(), screen);
        EXPECT_EQ(h.frameCount(), 4);
        if (h.findWithTag("Player")) ++placed;

        // What the shop uses is the stored level, read as the nearest bound.
        const std::int32_t n = VehicleTuning::carNumber;
        const std::int32_t engine = p.readInt(ProfileKeys::perCar(ProfileKeys::engineLevel, n));
        EXPECT_EQ(shop->engineLevel, clampTuningLevel(engine)) << engine;
        EXPECT_EQ(shop->gripLevel,
                  clampTuningLevel(p.readInt(ProfileKeys::perCar(ProfileKeys::gripLevel, n))));
        for (std::int32_t level : {shop->engineLevel, shop->transmissionLevel, shop->differentialLevel,
                                   shop->bodyLevel, shop->gripLevel}) {
            EXPECT_GE(level, 0);
            EXPECT_LE(level, 6);
        }
        if (Car* shown = shop->playerCar.get()) {
            EXPECT_EQ(shown->engineTuning.type, TuningType(shop->engineLevel));
            EXPECT_EQ(shown->tiresTuning.type, TuningType(shop->gripLevel));
        }
        // The car level adds at most 30 steps of 1/32 to the base level.
        if (std::isfinite(shop->carDefaultLevel) && std::fabs(shop->carDefaultLevel) < 1e6f) {
            const float steps = (shop->playerCarLevel - shop->carDefaultLevel) * 32.0f;
            EXPECT_GE(steps, 0.0f);
            EXPECT_LE(steps, 30.0f);
        }
        // No price is negative, nor shown as one; no balance is driven below zero by buying.
        for (std::int32_t price : {VehicleTuning::engineUpgradeCost, VehicleTuning::transmissionUpgradeCost,
                                   VehicleTuning::differentialUpgradeCost, VehicleTuning::bodyUpgradeCost,
                                   VehicleTuning::gripUpgradeCost})
            EXPECT_GE(price, 0);
        EXPECT_EQ(costs->EngineUpgradeCost->text.rfind("$-", 0), std::string::npos)
            << costs->EngineUpgradeCost->text;
        const std::int32_t moneyAfter = p.readInt(ProfileKeys::money);
        if (moneyBefore >= 0)
            EXPECT_GE(moneyAfter, 0);
        else
            EXPECT_GE(moneyAfter, moneyBefore);
    }
    EXPECT_GT(placed, 20); // most rounds had a car to work on
}

namespace {

class UntrustedRace : public ::testing::Test, public RaceScreenFixture {};

} // namespace

// A stored level far outside 0 to 6 (the BMW E30, base level 1, all five parts at it)
// is read as the nearest bound all the way: shop prices and texts, the car level, the
// race's car set-up, and the prize of a win with that car.
TEST_F(UntrustedRace, OutOfRangeLevelsCountAsTheNearestBound) {
    struct Case {
        std::int32_t stored;
        std::int32_t used;
        const char* levelText;
        const char* engineCost;
    } cases[] = {
        {std::numeric_limits<std::int32_t>::min(), 0, "Current Level 0", "$650"},
        {-2, 0, "Current Level 0", "$650"},
        {0, 0, "Current Level 0", "$650"},
        {4, 4, "Current Level 4", "$3250"},
        {6, 6, "Max Level", ""},
        {7, 6, "Max Level", ""},
        {1000000000, 6, "Max Level", ""},
        {std::numeric_limits<std::int32_t>::max(), 6, "Max Level", ""},
    };
    h.registerScreen("Upgrades", [](host::Host& hh) {
        hh.createObject("Placement").addComponent<InstantitiatePlayer>();
        hh.createObject("Shop").addComponent<VehicleTuning>();
        auto& costs = hh.createObject("Costs").addComponent<ShowUpgradeCost>();
        costs.EngineLevel = &ScreenFixture::makeText(hh, "EngineLevel");
        costs.EngineUpgradeCost = &ScreenFixture::makeText(hh, "EngineUpgradeCost");
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        resetRaceStatics();
        h.memoryProfile().clear();
        auto& p = h.profile();
        p.writeInt(ProfileKeys::carNumber, 3);
        p.writeInt(ProfileKeys::money, 100);
        PlayerStats::money = 100;
        for (auto name : {ProfileKeys::engineLevel, ProfileKeys::transmissionLevel,
                          ProfileKeys::differentialLevel, ProfileKeys::bodyLevel, ProfileKeys::gripLevel})
            p.writeInt(ProfileKeys::perCar(name, 3), c.stored);

        h.loadScreen("Upgrades");
        frame();
        frame(); // the cost panel may show the previous frame's prices for one frame
        EXPECT_EQ(VehicleTuning::engineUpgradeCost, (c.used + 1) * 650);
        EXPECT_EQ(text("EngineLevel")->text, c.levelText);
        EXPECT_EQ(text("EngineUpgradeCost")->text, c.engineCost);
        EXPECT_EQ(p.readFloat(ProfileKeys::playerCarLevel), 1.0f + float(5 * c.used) * 0.03125f);
        EXPECT_EQ(p.readFloat(ProfileKeys::playerCarLevelFloored), 1.0f);

        const CarLevels stored = CarLevels::read(p, 3, ProfileKeys::kRaceGearsDefault);
        EXPECT_EQ(stored.engineLevel, c.used);
        EXPECT_EQ(stored.gripLevel, c.used);
        h.loadScreen("CasualRace");
        frame();
        Car* racer = RaceLevel::playerCar.get();
        ASSERT_NE(racer, nullptr);
        EXPECT_EQ(racer->engineTuning.type, TuningType(c.used));
        EXPECT_EQ(racer->bodyTuning.type, TuningType(c.used));

        // A casual 1/4-mile win on Easy with that car: tier 1 pays 500.
        Race::playerWon = true;
        Race::opponentWon = false;
        Race::perfectShifts = 0;
        h.loadScreen("RaceResults");
        frame();
        EXPECT_EQ(text("Money")->text, "+ $500");
        EXPECT_EQ(p.readInt(ProfileKeys::money), 600);
    }
}

// Whatever tier or story prize a damaged profile leads to, a race pays nothing less than 0.
TEST_F(UntrustedRace, PrizesAreNeverNegative) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        bool won;
        int story;
        std::int32_t revenue;
        float tier;
        std::int32_t paid;
    } cases[] = {
        {"casual win at a tier far below 0", true, 0, 0, -3.0e9f, 100},
        {"casual win at tier -1", true, 0, 0, -1.0f, 100},
        {"casual win at a NaN tier", true, 0, 0, nan, 100},
        {"loss at a tier far below 0", false, 0, 0, -3.0e9f, 0},
        {"loss at tier -7", false, 0, 0, -7.0f, 0},
        {"story win with a negative prize", true, 1, -5000, 1.0f, 0},
        {"story win with the lowest prize", true, 1, std::numeric_limits<std::int32_t>::min(), 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetRaceStatics();
        h.memoryProfile().clear();
        h.profile().writeInt(ProfileKeys::money, 1000);
        h.profile().writeFloat(ProfileKeys::playerCarLevelFloored, c.tier);
        LevelMenu::storyDifficulty = c.story;
        LevelMenu::storyRevenue = c.revenue;
        LevelMenu::opponent1 = c.story > 0 ? 1 : 0;
        Race::playerWon = c.won;
        Race::opponentWon = !c.won;
        h.loadScreen("RaceResults");
        frame();
        EXPECT_EQ(component<Results>("Results")->moneyWon, c.paid);
        EXPECT_EQ(text("Money")->text, "+ $" + std::to_string(c.paid));
        EXPECT_EQ(h.profile().readInt(ProfileKeys::money), 1000 + c.paid);
    }
}

// A best time that is not a finite positive number is no best yet: the first race after
// it starts the best at 1000 s, as on a fresh profile, and the next one sets the best.
TEST_F(UntrustedRace, BestTimeThatIsNoNumberCountsAsNone) {
    const float stored[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), -3.0f, 0.0f};
    for (float best : stored) {
        SCOPED_TRACE(best);
        for (bool half : {false, true}) {
            const auto key =
                half ? ProfileKeys::oldPlayerTimeHalfMile : ProfileKeys::oldPlayerTimeQuarterMile;
            const auto last = half ? ProfileKeys::playerTimeHalfMile : ProfileKeys::playerTimeQuarterMile;
            resetRaceStatics();
            h.memoryProfile().clear();
            LevelMenu::length = half ? 804.0 : 402.0;
            h.profile().writeFloat(key, best);
            h.profile().writeFloat(last, 12.5f);
            h.loadScreen("RaceResults");
            frame();
            EXPECT_EQ(h.profile().readFloat(key), Results::kNoBestTime);
            EXPECT_EQ(text("PlayerTimeText")->color, host::Color::white());
            h.profile().writeFloat(last, 12.25f);
            h.loadScreen("RaceResults");
            frame();
            EXPECT_EQ(h.profile().readFloat(key), 12.25f);
            EXPECT_EQ(text("PlayerTimeText")->color, (host::Color{0.0f, 1.0f, 0.0f, 1.0f}));
        }
    }
}
