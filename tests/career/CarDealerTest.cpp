/*
 * Runs the dealer screen in a test host and checks its price list, purchases, ownership and car
 * rating. Tests put balances, purchase records and the career pace into the profile, load the
 * screen, press a purchase handler and read the result back from the profile. Values that shape
 * the prices or the ownership flags must be stored before the screen loads. The flags and costs
 * are static rather than part of one screen, so several tests load the screen again to see them
 * rebuilt.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ScreenFixture.h"
#include "career/CarDealer.h"
#include "profile/PlayerSettings.h"
#include "profile/ProfileKeys.h"

namespace {

class CarDealerScreen : public ::testing::Test, public ScreenFixture {
protected:
    // Null until the screen has been built; a second open() points it at the new component, so
    // don't keep a copy across loads.
    CarDealer* dealer = nullptr;

    /// Loads "CarDealer" with every text of the price list, and runs its first frame.
    void open() {
        h.registerScreen("CarDealer", [this](host::Host& hh) {
            auto& o = hh.createObject("Dealer");
            dealer = &o.addComponent<CarDealer>();
            // A row holds pointers to members, so this loop gives every car its three texts
            // without naming the fields. A car added to the table is covered without a change
            // here.
            for (const CarDealer::Row& row : CarDealer::kRows) {
                dealer->*row.label = &makeText(hh, "label");
                dealer->*row.moneyPrice = &makeText(hh, "money");
                dealer->*row.tokenPrice = &makeText(hh, "tokens");
            }
        });
        h.loadScreen("CarDealer");
        frame();
    }
    // Searches by car number because the table isn't in number order: index 0 holds car 3 and
    // index 14 car 17. An unknown number throws, which fails the test, since there is no row to
    // return a reference to.
    const CarDealer::Row& row(int carNumber) {
        for (const CarDealer::Row& r : CarDealer::kRows)
            if (r.carNumber == carNumber) return r;
        throw std::logic_error("no such row");
    }
    // Returned by value, so a result kept from before a press can be compared with one taken after
    // it.
    host::MemoryProfileStore::Map values() { return h.memoryProfile().values(); }
};

} // namespace

TEST_F(CarDealerScreen, FillsThePriceListInTableOrder) {
    open();
    // Token prices are the money price divided by 120 with the fraction dropped: 28000 / 120 =
    // 233.33 gives 233, and 80000 / 120 = 666.67 gives 666, not 667. The labels end in a space,
    // which is part of the expected text.
    struct Case {
        int car;
        const char* label;
        const char* money;
        const char* tokens;
    } cases[] = {
        {3, "E30 ", "$3000", "25"},           {2, "GT500 ", "$6000", "50"},
        {5, "One 77 ", "$28000", "233"},      {8, "Chiron ", "$80000", "666"},
        {9, "Agera One:1 ", "$80000", "666"}, {15, "Supra Mk4 ", "$6500", "54"},
        {16, "Gran Torino ", "$3000", "25"},  {17, "Dodge Challenger ", "$12000", "100"},
    };
    for (const Case& c : cases) {
        const CarDealer::Row& r = row(c.car);
        EXPECT_EQ((dealer->*r.label)->text, c.label) << c.car;
        EXPECT_EQ((dealer->*r.moneyPrice)->text, c.money) << c.car;
        EXPECT_EQ((dealer->*r.tokenPrice)->text, c.tokens) << c.car;
    }
    EXPECT_EQ(dealer->tokenRatio, 120);
    // Pins positions as well as contents: the dealer offer test takes index 0 to be car 3.
    EXPECT_EQ(CarDealer::kRows[0].carNumber, 3);
    EXPECT_EQ(CarDealer::kRows[14].carNumber, 17);
}

// The boundary of the affordability check: a balance equal to the price must be accepted, 3000 -
// 3000 = 0. The fallback of -1 in the reads tells a key that was never written from a stored
// value.
TEST_F(CarDealerScreen, BuyingWithMoneyAtExactlyTheCostLeavesZero) {
    profile().writeInt(ProfileKeys::money, 3000);
    profile().writeInt(ProfileKeys::tokens, 7);
    open();
    press(*dealer, &CarDealer::purchaseBMW_E30);
    EXPECT_EQ(profile().readInt(ProfileKeys::money), 0);
    EXPECT_EQ(profile().readInt(ProfileKeys::carNumber, -1), 3);
    EXPECT_EQ(profile().readInt(ProfileKeys::BMW_E30Bought, -1), 1);
    EXPECT_EQ(profile().readInt(ProfileKeys::tokens), 7); // tokens untouched
}

// Both balances are one short of the price, 2999 for 3000 and 53 for 54, so each payment path is
// refused at its boundary.
TEST_F(CarDealerScreen, TooLittleChangesNothing) {
    profile().writeInt(ProfileKeys::money, 2999);
    profile().writeInt(ProfileKeys::tokens, 53);
    open();
    // Taken after open(), so that anything written while the screen loads isn't mistaken for an
    // effect of the presses. Comparing the whole profile also catches a write to an unrelated key.
    auto before = values();
    press(*dealer, &CarDealer::purchaseBMW_E30);
    press(*dealer, &CarDealer::purchaseSupraMk4tokens);
    frame();
    EXPECT_TRUE(host::MemoryProfileStore::sameValues(before, values()));
    EXPECT_FALSE(h.memoryProfile().has(ProfileKeys::carNumber));
}

// With 54 tokens the purchase goes through only if the price is rounded down; at 55 it would be
// refused.
TEST_F(CarDealerScreen, BuyingWithTokensUsesTheTruncatedTokenPrice) {
    profile().writeInt(ProfileKeys::money, 123);
    profile().writeInt(ProfileKeys::tokens, 54); // 6500 / 120 = 54.17
    open();
    press(*dealer, &CarDealer::purchaseSupraMk4tokens);
    EXPECT_EQ(profile().readInt(ProfileKeys::tokens, -1), 0);
    EXPECT_EQ(profile().readInt(ProfileKeys::carNumber, -1), 15);
    EXPECT_EQ(profile().readInt(ProfileKeys::SupraMk4Bought, -1), 1);
    EXPECT_EQ(profile().readInt(ProfileKeys::money), 123); // money untouched
}

TEST_F(CarDealerScreen, FirstStartMoneyBuysACheapCar) {
    struct Case {
        void (CarDealer::*buy)();
        int car;
        std::string_view record;
    } cases[] = {
        {&CarDealer::purchaseBMW_E30, 3, ProfileKeys::BMW_E30Bought},
        {&CarDealer::purchaseNissan_R32, 6, ProfileKeys::Nissan_R32Bought},
        {&CarDealer::purchaseTorino, 16, ProfileKeys::TorinoBought},
        {&CarDealer::purchaseShelby_GT500, -1, ProfileKeys::Shelby_GT500bought}, // 6000: too dear
    };
    // Each round starts from an empty profile, or the car number and record of the round before
    // would still be there when the refused GT500 expects neither. The money has to be written
    // after the clearing. A car of -1 marks the refused case; the others cost 3000 and leave 1000.
    for (const Case& c : cases) {
        h.memoryProfile().clear();
        profile().writeInt(ProfileKeys::money, 4000);
        open();
        press(*dealer, c.buy);
        EXPECT_EQ(profile().readInt(ProfileKeys::carNumber, -1), c.car);
        EXPECT_EQ(profile().readInt(ProfileKeys::money), c.car == -1 ? 4000 : 1000);
        EXPECT_EQ(profile().readInt(c.record, -1), c.car == -1 ? -1 : 1);
    }
}

// The pace is stored before open() because the prices are settled when the screen loads. Against
// the standard list car 3 costs 1.25 times as much, car 17 1.6 times, car 5 2.25 times and car 8
// 2.7 times. Car 15 comes to 6500 * 1.25 = 8125 and is listed at 8130. Tokens follow from the
// raised price: 8130 / 120 = 67.75 gives 67.
TEST_F(CarDealerScreen, TheLongPaceRaisesEachCarByItsTier) {
    profile().writeInt(PlayerSettings::careerPace.key, PlayerSettings::kLongPace);
    open();
    struct Case {
        int car;
        const char* money;
        const char* tokens;
    } cases[] = {
        {3, "$3750", "31"},    {16, "$3750", "31"},  {2, "$7500", "62"},    {15, "$8130", "67"},
        {17, "$19200", "160"}, {5, "$63000", "525"}, {12, "$67500", "562"}, {8, "$216000", "1800"},
    };
    for (const Case& c : cases) {
        const CarDealer::Row& r = row(c.car);
        EXPECT_EQ((dealer->*r.moneyPrice)->text, c.money) << c.car;
        EXPECT_EQ((dealer->*r.tokenPrice)->text, c.tokens) << c.car;
        // The price worked out from the profile alone must agree with the cost the loaded screen
        // left in the table, or two places would quote different prices for one car.
        EXPECT_EQ(CarDealer::CarPrice(profile(), c.car), *r.cost) << c.car;
    }
    // The first-start money still buys a first car, and pays the long price.
    profile().writeInt(ProfileKeys::money, 4000);
    frame();
    press(*dealer, &CarDealer::purchaseBMW_E30);
    EXPECT_EQ(profile().readInt(ProfileKeys::carNumber, -1), 3);
    // 4000 - 3750; at the standard price 1000 would be left.
    EXPECT_EQ(profile().readInt(ProfileKeys::money), 250);

    // Back at the standard pace the next visit asks the table's prices again.
    profile().writeInt(PlayerSettings::careerPace.key, PlayerSettings::kStandardPace);
    // The costs are reached through plain pointers, not through the dealer, so they outlive the
    // screen. Loading again has to put the standard price back, not build on the raised one.
    open();
    EXPECT_EQ((dealer->*row(8).moneyPrice)->text, "$80000");
    EXPECT_EQ(*row(3).cost, 3000);
}

// Two purchases take 10000 down to 4000; every later press on an owned car changes only the car
// number. The token button works with no tokens at all, so ownership is decided before the price.
TEST_F(CarDealerScreen, AnOwnedCarBecomesCurrentAgainFree) {
    profile().writeInt(ProfileKeys::money, 10000);
    open();
    press(*dealer, &CarDealer::purchaseBMW_E30);
    press(*dealer, &CarDealer::purchaseTorino);
    EXPECT_EQ(profile().readInt(ProfileKeys::carNumber), 16);
    EXPECT_EQ(profile().readInt(ProfileKeys::money), 4000);
    frame();
    press(*dealer, &CarDealer::purchaseBMW_E30);
    EXPECT_EQ(profile().readInt(ProfileKeys::carNumber), 3);
    EXPECT_EQ(profile().readInt(ProfileKeys::money), 4000);
    press(*dealer, &CarDealer::purchaseTorinotokens); // either button re-selects
    EXPECT_EQ(profile().readInt(ProfileKeys::carNumber), 16);
    EXPECT_EQ(profile().readInt(ProfileKeys::tokens), 0);

    // A new run: the flags start at 0 and come back from the purchase records.
    CarDealer::BMW_E30Bought = 0;
    CarDealer::TorinoBought = 0;
    // With no money left, the press below can succeed only if the reloaded flag makes the car
    // free.
    profile().writeInt(ProfileKeys::money, 0);
    open();
    EXPECT_EQ(CarDealer::BMW_E30Bought, 1);
    press(*dealer, &CarDealer::purchaseBMW_E30);
    EXPECT_EQ(profile().readInt(ProfileKeys::carNumber), 3);
    EXPECT_EQ(profile().readInt(ProfileKeys::money), 0);
}

// A car the player owns has a tier at once: bought or chosen again, it is rated as the
// upgrade shop rates it (base level + 1/32 per stored upgrade step), without the shop.
TEST_F(CarDealerScreen, BuyingOrChoosingACarRatesItForTheStory) {
    // The R34's eight stored steps give 2 + 8/32 = 2.25, and its tier is that level rounded down,
    // 2. These floats are exact in binary, so they can be compared for equality. The cases share
    // one screen and run in order: the first two buy, the last two choose cars already owned.
    profile().writeInt(ProfileKeys::money, 20000);
    profile().writeInt("engineLevel10", 6); // the R34 (base level 2) kept upgrades from an earlier life
    profile().writeInt("gripLevel10", 2);
    open();
    struct Case {
        void (CarDealer::*buy)();
        float level, tier;
    } cases[] = {
        {&CarDealer::purchaseBMW_E30, 1.0f, 1.0f},
        {&CarDealer::purchaseNissan_R34, 2.25f, 2.0f},
        {&CarDealer::purchaseBMW_E30, 1.0f, 1.0f},           // owned: chosen again
        {&CarDealer::purchaseNissan_R34tokens, 2.25f, 2.0f}, // owned: either button chooses
    };
    for (const Case& c : cases) {
        press(*dealer, c.buy);
        EXPECT_EQ(profile().readFloat(ProfileKeys::playerCarLevel), c.level);
        EXPECT_EQ(profile().readFloat(ProfileKeys::playerCarLevelFloored), c.tier);
    }
    // A purchase that cannot be paid rates nothing.
    profile().writeInt(ProfileKeys::money, 0);
    frame();
    press(*dealer, &CarDealer::purchaseChiron);
    // Still the R34's tier from the last case above.
    EXPECT_EQ(profile().readFloat(ProfileKeys::playerCarLevelFloored), 2.0f);
}

// Ownership means a record equal to 1, not merely non-zero, so 7 doesn't count. The E30 with its
// record of 0 is charged in full, 3000 down to 0, and only then gets a 1.
TEST_F(CarDealerScreen, OnlyAStoredOneCountsAsBought) {
    // Records of 0 (and other values) do not make a car owned.
    profile().writeInt(ProfileKeys::BMW_E30Bought, 0);
    profile().writeInt(ProfileKeys::TorinoBought, 7);
    profile().writeInt(ProfileKeys::ChironBought, 1);
    profile().writeInt(ProfileKeys::money, 3000);
    open();
    EXPECT_EQ(CarDealer::BMW_E30Bought, 0);
    EXPECT_EQ(CarDealer::TorinoBought, 0);
    EXPECT_EQ(CarDealer::ChironBought, 1);
    press(*dealer, &CarDealer::purchaseBMW_E30);
    EXPECT_EQ(profile().readInt(ProfileKeys::money), 0);
    EXPECT_EQ(profile().readInt(ProfileKeys::BMW_E30Bought), 1);
}

// Subtracting a price from the lowest int would overflow, so the refusal must come from comparing
// first. The largest token balance pays 666 as usual.
TEST_F(CarDealerScreen, ExtremeBalancesStayInRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    profile().writeInt(ProfileKeys::money, kMin);
    profile().writeInt(ProfileKeys::tokens, kMax);
    open();
    press(*dealer, &CarDealer::purchaseChiron); // cannot afford
    EXPECT_EQ(profile().readInt(ProfileKeys::money), kMin);
    press(*dealer, &CarDealer::purchaseChirontokens);
    EXPECT_EQ(profile().readInt(ProfileKeys::tokens), kMax - 666);
    EXPECT_EQ(profile().readInt(ProfileKeys::carNumber), 8);
}

TEST_F(CarDealerScreen, MissingTextsDoNotStopTheScreen) {
    profile().writeInt(ProfileKeys::money, 3000);
    // Registered by hand instead of through open(), which would attach the texts. The text
    // references stay unset, so filling the price list must cope with that and still leave the
    // purchase working.
    h.registerScreen("CarDealer",
                     [this](host::Host& hh) { dealer = &hh.createObject("D").addComponent<CarDealer>(); });
    h.loadScreen("CarDealer");
    frame();
    press(*dealer, &CarDealer::purchaseBMW_E30);
    EXPECT_EQ(profile().readInt(ProfileKeys::carNumber), 3);
}
