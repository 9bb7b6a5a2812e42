/*
 * Runs the car dealer screen from one table, kRows, whose rows hold pointers to each car's texts,
 * price, bought flag and buy handlers. onBegin walks the table to fill texts, prices and flags
 * from the car table and the profile, and onFrame then keeps the two balances fresh. Each buy
 * handler passes its fixed row to purchase, which does the deciding and writes the result to the
 * profile. Prices, flags and balances are static, so they are shared by all instances and outlive
 * the screen.
 */
#include "career/CarDealer.h"

#include <string>

#include "career/VehicleTuning.h"
#include "data/CareerPace.h"
#include "host/Host.h"
#include "profile/ProfileKeys.h"
#include "profile/Saturating.h"

// One line per car on sale: its number, its label field (the price fields add "money"
// and "tokens"), its cost and bought flag, and its buy handler (+ "tokens" with tokens).
// The label text, the price and the purchase record come from the car table.
#define DEALER_ROW(number, label, cost, bought, purchase)                                                    \
    {                                                                                                        \
        number, &CarDealer::label, &CarDealer::label##money, &CarDealer::label##tokens, &CarDealer::cost,    \
            &CarDealer::bought, CarTable::find(number)->boughtKey, #label, #purchase, &CarDealer::purchase,  \
            &CarDealer::purchase##tokens                                                                     \
    }

// The buy handlers below pick their row by position, not by car number: kRows[0] is car 3 and
// kRows[1] is car 2. Moving or inserting a row therefore means changing the indices in the
// handlers too. Since the table is constexpr and reads boughtKey through CarTable::find, a number
// without a car table row stops the build.
constexpr CarDealer::Row CarDealer::kRows[15] = {
    DEALER_ROW(3, BMW, BMW_E30Cost, BMW_E30Bought, purchaseBMW_E30),
    DEALER_ROW(2, Shelby, Shelby_GT500cost, Shelby_GT500bought, purchaseShelby_GT500),
    DEALER_ROW(6, NissanR32, Nissan_R32Cost, Nissan_R32Bought, purchaseNissan_R32),
    DEALER_ROW(5, AstonMartinOne, AstonMartin_Onecost, AstonMartin_OneBought, purchaseAstonMartin_One),
    DEALER_ROW(7, CorvetteC7, Corvette_C7Cost, Corvette_C7Bought, purchaseCorvette_C7),
    DEALER_ROW(8, Chiron, ChironCost, ChironBought, purchaseChiron),
    DEALER_ROW(9, AgeraOne, AgeraOneCost, AgeraOneBought, purchaseAgeraOne),
    DEALER_ROW(10, NissanR34, Nissan_R34Cost, Nissan_R34Bought, purchaseNissan_R34),
    DEALER_ROW(11, NissanR35, Nissan_R35Cost, Nissan_R35Bought, purchaseNissan_R35),
    DEALER_ROW(12, Ferrari458, Ferrari_458Cost, Ferrari_458Bought, purchaseFerrari_458),
    DEALER_ROW(13, LamborghiniAventador, Lamborghini_AventadorCost, Lamborghini_AventadorBought,
               purchaseLamborghini_Aventador),
    DEALER_ROW(14, MustangGT350, Mustang_GT350Cost, Mustang_GT350Bought, purchaseMustang_GT350),
    DEALER_ROW(15, SupraMk4, SupraM4Cost, SupraMk4Bought, purchaseSupraMk4),
    DEALER_ROW(16, Torino, TorinoCost, TorinoBought, purchaseTorino),
    DEALER_ROW(17, Challenger, ChallengerCost, ChallengerBought, purchaseChallenger),
};

#undef DEALER_ROW

// The level handed to the pace calculation is the car table's default level, cut to a whole
// number, not a level looked up here for the player's own car.
std::int32_t CarDealer::CarPrice(const host::ProfileStore& profile, std::int32_t carNumber) {
    const CarRow* car = CarTable::find(carNumber);
    return car ? CareerPace::Price(profile, car->price, truncToInt32(car->defaultLevel)) : 0;
}

// Has to run before the costs are used as prices: until then they hold the plain car table price
// without the career pace.
void CarDealer::onBegin() {
    host::ProfileStore& p = host().profile();
    tokenRatio = 120;
    // Each car's label, price at the career pace, token price and bought flag (only a
    // stored 1 counts as bought: profiles of earlier versions stored 0 on every purchase).
    for (const Row& row : kRows) {
        const CarRow* car = CarTable::find(row.carNumber);
        // A text whose reference gives null is skipped, while the row's cost and bought flag are
        // still set, so a purchase does not depend on the labels.
        if (auto* t = (this->*row.label).get()) t->text = car ? std::string(car->dealerLabel) : std::string();
        *row.cost = CarPrice(p, row.carNumber);
        if (auto* t = (this->*row.moneyPrice).get()) t->text = "$" + std::to_string(*row.cost);
        // Whole-number division drops the remainder: at 120 dollars per token a cost of 10000
        // shows as 83 tokens. purchase divides the same way, so the price shown is the price
        // charged.
        if (auto* t = (this->*row.tokenPrice).get()) t->text = std::to_string(*row.cost / tokenRatio);
        *row.bought = p.readInt(row.recordKey, 0) == 1 ? 1 : 0;
    }
    // Loaded here as well as in onFrame, so a purchase made before the first frame already
    // compares against the stored balances.
    money = p.readInt(ProfileKeys::money, 0);
    tokens = p.readInt(ProfileKeys::tokens, 0);
}

// Overwrites the static balances with the stored ones, so a change to them lasts only if it is
// also written to the profile, as purchase does.
void CarDealer::onFrame() {
    money = host().profile().readInt(ProfileKeys::money, 0);
    tokens = host().profile().readInt(ProfileKeys::tokens, 0);
}

// Common path of all buy handlers. Ownership is tested first, so an owned car is never charged
// again; then the price is checked against the static balance, and a balance that is too small
// returns before anything has changed. A balance equal to the price is enough.
void CarDealer::purchase(const Row& row, bool withTokens) {
    host::ProfileStore& p = host().profile();
    if (*row.bought != 0) {
        // Already owned: it becomes the current car again, at no charge.
        p.writeInt(ProfileKeys::carNumber, row.carNumber);
        VehicleTuning::RateCar(p, row.carNumber);
        return;
    }
    if (withTokens) {
        // Must come before the division: a ratio of zero would divide by zero, and a negative one
        // would give a negative price.
        if (tokenRatio <= 0) return;
        const std::int32_t price = *row.cost / tokenRatio;
        if (tokens < price) return;
        // The static balance drops at once, so another purchase in the same frame is checked
        // against what is left, not against the value onFrame last read.
        tokens = saturatingSub(tokens, price);
        *row.bought = 1;
        // Without this write the next onFrame would bring back the balance from before the
        // purchase.
        p.writeInt(ProfileKeys::tokens, tokens);
    } else {
        // The money price is the full cost: with 12500 dollars and a cost of 10000, 2500 remain.
        const std::int32_t price = *row.cost;
        if (money < price) return;
        money = saturatingSub(money, price);
        *row.bought = 1;
        p.writeInt(ProfileKeys::money, money);
    }
    // Reached only after a paid purchase; the owned case has already returned above.
    p.writeInt(ProfileKeys::carNumber, row.carNumber);
    // Stores the 1 that onBegin looks for when it restores the bought flag on the next visit.
    p.writeInt(row.recordKey, *row.bought);
    // A car the player owns has a tier from the start, not once the shop has seen it.
    VehicleTuning::RateCar(p, row.carNumber);
}

// This handler and those below differ only in their row index and in the flag that chooses tokens
// over money. The index must match the row that names the handler in kRows.
void CarDealer::purchaseBMW_E30() {
    purchase(kRows[0], false);
}
void CarDealer::purchaseBMW_E30tokens() {
    purchase(kRows[0], true);
}
void CarDealer::purchaseShelby_GT500() {
    purchase(kRows[1], false);
}
void CarDealer::purchaseShelby_GT500tokens() {
    purchase(kRows[1], true);
}
void CarDealer::purchaseNissan_R32() {
    purchase(kRows[2], false);
}
void CarDealer::purchaseNissan_R32tokens() {
    purchase(kRows[2], true);
}
void CarDealer::purchaseAstonMartin_One() {
    purchase(kRows[3], false);
}
void CarDealer::purchaseAstonMartin_Onetokens() {
    purchase(kRows[3], true);
}
void CarDealer::purchaseCorvette_C7() {
    purchase(kRows[4], false);
}
void CarDealer::purchaseCorvette_C7tokens() {
    purchase(kRows[4], true);
}
void CarDealer::purchaseChiron() {
    purchase(kRows[5], false);
}
void CarDealer::purchaseChirontokens() {
    purchase(kRows[5], true);
}
void CarDealer::purchaseAgeraOne() {
    purchase(kRows[6], false);
}
void CarDealer::purchaseAgeraOnetokens() {
    purchase(kRows[6], true);
}
void CarDealer::purchaseNissan_R34() {
    purchase(kRows[7], false);
}
void CarDealer::purchaseNissan_R34tokens() {
    purchase(kRows[7], true);
}
void CarDealer::purchaseNissan_R35() {
    purchase(kRows[8], false);
}
void CarDealer::purchaseNissan_R35tokens() {
    purchase(kRows[8], true);
}
void CarDealer::purchaseFerrari_458() {
    purchase(kRows[9], false);
}
void CarDealer::purchaseFerrari_458tokens() {
    purchase(kRows[9], true);
}
void CarDealer::purchaseLamborghini_Aventador() {
    purchase(kRows[10], false);
}
void CarDealer::purchaseLamborghini_Aventadortokens() {
    purchase(kRows[10], true);
}
void CarDealer::purchaseMustang_GT350() {
    purchase(kRows[11], false);
}
void CarDealer::purchaseMustang_GT350tokens() {
    purchase(kRows[11], true);
}
void CarDealer::purchaseSupraMk4() {
    purchase(kRows[12], false);
}
void CarDealer::purchaseSupraMk4tokens() {
    purchase(kRows[12], true);
}
void CarDealer::purchaseTorino() {
    purchase(kRows[13], false);
}
void CarDealer::purchaseTorinotokens() {
    purchase(kRows[13], true);
}
void CarDealer::purchaseChallenger() {
    purchase(kRows[14], false);
}
void CarDealer::purchaseChallengertokens() {
    purchase(kRows[14], true);
}

// Walks kRows rather than naming the fields, so the three texts of a newly added row are remapped
// without a change here.
void CarDealer::remapRefs(const host::CloneMap& map) {
    for (const Row& row : kRows) {
        map(this->*row.label);
        map(this->*row.moneyPrice);
        map(this->*row.tokenPrice);
    }
}
