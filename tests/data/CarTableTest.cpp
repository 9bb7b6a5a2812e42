// The car table is the one list of cars: every other list (templates, looks, the
// dealer's cards and buttons) must find each of its cars.
#include <gtest/gtest.h>

#include <set>

#include "career/CarDealer.h"
#include "content/CarLooks.h"
#include "content/CarTemplates.h"
#include "content/MenuScreens.h"
#include "data/CarTable.h"
#include "host/Host.h"
#include "menus/DealerPage.h"

TEST(CarTable, NumbersAscendAndACarOnSaleHasLabelPriceAndRecord) {
    // Starts below -1, the number the look check further down exempts, so a first row numbered -1
    // still passes; strict ascent also rules out duplicates.
    std::int32_t last = -2;
    for (const CarRow& row : CarTable::kRows) {
        SCOPED_TRACE(row.carNumber);
        EXPECT_GT(row.carNumber, last);
        last = row.carNumber;
        // Compares addresses: the lookup must return this very table row, not an equal copy.
        EXPECT_EQ(CarTable::find(row.carNumber), &row);
        // Label, price and purchase key go together: a row has all three or none.
        const bool sold = !row.dealerLabel.empty();
        EXPECT_EQ(row.price > 0, sold);
        EXPECT_EQ(!row.boughtKey.empty(), sold);
        EXPECT_EQ(CarTable::price(row.carNumber), row.price);
    }
    // No row may use 4: the lookup then gives null, while the price falls back to 0.
    EXPECT_EQ(CarTable::find(4), nullptr);
    EXPECT_EQ(CarTable::price(4), 0);
}

TEST(CarTable, EveryCarHasItsPhysicsAndLookRows) {
    // An unknown name still yields a shape, so a car without a look row is recognised by getting
    // this same object's address.
    const content::CarShape& fallback = content::carShape("none");
    for (const CarRow& row : CarTable::kRows) {
        SCOPED_TRACE(row.templateName);
        EXPECT_NE(content::carPhysics(row.templateName), nullptr);
        if (row.carNumber != -1) {
            EXPECT_NE(&content::carShape(row.templateName), &fallback);
        }
    }
}

// Each of the dealer's buttons, found by the name scripts use, buys its own car.
TEST(CarTable, EveryCarOnSaleHasItsCardAndItsTwoBuyButtons) {
    std::set<std::int32_t> onSale;
    for (const CarRow& row : CarTable::kRows)
        if (row.price > 0) onSale.insert(row.carNumber);
    std::set<std::int32_t> carded;
    for (const CarDealer::Row& card : CarDealer::kRows) {
        SCOPED_TRACE(card.purchaseName);
        // The insert reports false when a second card names the same car.
        EXPECT_TRUE(carded.insert(card.carNumber).second);
        EXPECT_EQ(card.recordKey, CarTable::find(card.carNumber)->boughtKey);
        for (const char* currency : {"", "tokens"}) {
            // A fresh host per currency, so the first purchase's record cannot satisfy the checks
            // on the second.
            host::Host h;
            content::registerCarTemplates(h);
            content::registerMenuScreens(h);
            h.profile().writeInt("money", 100000);
            h.profile().writeInt("tokens", 1000);
            h.loadScreen("CarDealer");
            h.stepOnce();
            // The dealer shows one car at a time: page to this one, as the arrows do.
            DealerPage* pager = h.componentsOf<DealerPage>().front();
            pager->ShowPage(DealerPage::PageOf(card.carNumber));
            h.stepOnce();
            for (const std::string& name :
                 {std::string(card.labelName), std::string(card.labelName) + "money",
                  std::string(card.labelName) + "tokens"})
                EXPECT_NE(h.find(name), nullptr) << name;
            host::GameObject* o = h.find(std::string(card.purchaseName) + currency);
            ASSERT_NE(o, nullptr) << currency;
            auto* b = o->getComponent<host::Button>();
            ASSERT_NE(b, nullptr);
            h.invoke([b] {
                b->press();
                b->release(true);
            });
            EXPECT_EQ(h.profile().readInt("carNumber", -1), card.carNumber) << currency;
            // The default of 0 makes a missing record fail, since a purchase must store 1.
            EXPECT_EQ(h.profile().readInt(card.recordKey, 0), 1) << currency;
        }
    }
    // Equality works both ways: it catches a car on sale without a card and a card for a car not
    // on sale.
    EXPECT_EQ(carded, onSale);
}
