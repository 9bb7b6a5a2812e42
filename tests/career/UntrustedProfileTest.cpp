// Every value read from the profile is untrusted: whatever a damaged or edited profile
// holds in any key, the screens keep running. Run under the sanitizers, this finds
// overflow, bad conversions and out-of-range indexing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ScreenFixture.h"
#include "career/CarDealer.h"
#include "career/GiftScript.h"
#include "career/PlayerStats.h"
#include "profile/ProfileKeys.h"
#include "career/ShowUpgradeCost.h"
#include "career/TuneGears.h"
#include "career/VehicleTuning.h"
#include "content/CarTemplates.h"
#include "menus/Customization.h"
#include "menus/InstantitiatePlayer.h"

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

        // One screen with every component of the career and menus that reads the profile.
        VehicleTuning* shop = nullptr;
        TuneGears* gears = nullptr;
        Customization* custom = nullptr;
        CarDealer* dealer = nullptr;
        GiftScript* gift = nullptr;
        const char* screen = pick.range(0, 2) ? "Upgrades" : "CasualRace";
        h.registerScreen(screen, [&](host::Host& hh) {
            hh.createObject("Placement").addComponent<InstantitiatePlayer>();
            shop = &hh.createObject("Shop").addComponent<VehicleTuning>();
            auto& costs = hh.createObject("Costs").addComponent<ShowUpgradeCost>();
            costs.EngineLevel = &ScreenFixture::makeText(hh);
            costs.EngineUpgradeCost = &ScreenFixture::makeText(hh);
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
        EXPECT_EQ(h.activeScreen(), screen);
        EXPECT_EQ(h.frameCount(), 3);
        if (h.findWithTag("Player")) ++placed;
    }
    EXPECT_GT(placed, 20); // most rounds had a car to work on
}
