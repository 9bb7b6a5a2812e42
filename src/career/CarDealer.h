// The car dealer of the screen "CarDealer": fifteen models (their rows of the car
// table, data/CarTable.h), each for money or for tokens. A purchase takes the price
// off the balance, makes the car the current car ("carNumber") and records it as
// bought. Pressing the buy button of a car already owned makes it the current car
// again, free. Balances are re-read every frame, so the profile stays the authority.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/CarTable.h"
#include "host/Component.h"
#include "host/ProfileStore.h"
#include "host/Ref.h"
#include "host/Ui.h"

class CarDealer : public host::ComponentOf<CarDealer> {
public:
    // --- Process-wide values ---------------------------------------------------------
    /// Money balance in dollars as last read from the profile.
    static inline std::int32_t money = 0;
    /// Token balance as last read from the profile.
    static inline std::int32_t tokens = 0;
    // Prices in dollars: the car table's at the career pace, set when the screen begins.
    static inline std::int32_t BMW_E30Cost = CarTable::price(3);
    static inline std::int32_t Shelby_GT500cost = CarTable::price(2);
    static inline std::int32_t Nissan_R32Cost = CarTable::price(6);
    static inline std::int32_t AstonMartin_Onecost = CarTable::price(5);
    static inline std::int32_t Corvette_C7Cost = CarTable::price(7);
    static inline std::int32_t ChironCost = CarTable::price(8);
    static inline std::int32_t AgeraOneCost = CarTable::price(9);
    static inline std::int32_t Nissan_R34Cost = CarTable::price(10);
    static inline std::int32_t Nissan_R35Cost = CarTable::price(11);
    static inline std::int32_t Ferrari_458Cost = CarTable::price(12);
    static inline std::int32_t Lamborghini_AventadorCost = CarTable::price(13);
    static inline std::int32_t Mustang_GT350Cost = CarTable::price(14);
    static inline std::int32_t SupraM4Cost = CarTable::price(15);
    static inline std::int32_t TorinoCost = CarTable::price(16);
    static inline std::int32_t ChallengerCost = CarTable::price(17);
    // Bought flags: 1 once bought (restored from the purchase records when the screen begins).
    static inline std::int32_t BMW_E30Bought = 0;
    static inline std::int32_t Shelby_GT500bought = 0;
    static inline std::int32_t Nissan_R32Bought = 0;
    static inline std::int32_t AstonMartin_OneBought = 0;
    static inline std::int32_t Corvette_C7Bought = 0;
    static inline std::int32_t ChironBought = 0;
    static inline std::int32_t AgeraOneBought = 0;
    static inline std::int32_t Nissan_R34Bought = 0;
    static inline std::int32_t Nissan_R35Bought = 0;
    static inline std::int32_t Ferrari_458Bought = 0;
    static inline std::int32_t Lamborghini_AventadorBought = 0;
    static inline std::int32_t Mustang_GT350Bought = 0;
    static inline std::int32_t SupraMk4Bought = 0;
    static inline std::int32_t TorinoBought = 0;
    static inline std::int32_t ChallengerBought = 0;

    // --- Fields ----------------------------------------------------------------------
    /// Dollars per token; set to 120 when the screen begins.
    std::int32_t tokenRatio = 120;
    // Name label, money price and token price of each car, in the screen's order.
    host::Ref<host::Text> BMW, BMWmoney, BMWtokens;
    host::Ref<host::Text> Shelby, Shelbymoney, Shelbytokens;
    host::Ref<host::Text> NissanR32, NissanR32money, NissanR32tokens;
    host::Ref<host::Text> AstonMartinOne, AstonMartinOnemoney, AstonMartinOnetokens;
    host::Ref<host::Text> CorvetteC7, CorvetteC7money, CorvetteC7tokens;
    host::Ref<host::Text> Chiron, Chironmoney, Chirontokens;
    host::Ref<host::Text> AgeraOne, AgeraOnemoney, AgeraOnetokens;
    host::Ref<host::Text> NissanR34, NissanR34money, NissanR34tokens;
    host::Ref<host::Text> NissanR35, NissanR35money, NissanR35tokens;
    host::Ref<host::Text> Ferrari458, Ferrari458money, Ferrari458tokens;
    host::Ref<host::Text> LamborghiniAventador, LamborghiniAventadormoney, LamborghiniAventadortokens;
    host::Ref<host::Text> MustangGT350, MustangGT350money, MustangGT350tokens;
    host::Ref<host::Text> SupraMk4, SupraMk4money, SupraMk4tokens;
    host::Ref<host::Text> Torino, Torinomoney, Torinotokens;
    host::Ref<host::Text> Challenger, Challengermoney, Challengertokens;

    void onBegin() override;
    void remapRefs(const host::CloneMap& map) override;
    void onFrame() override;

    // Buy buttons: with money / with tokens.
    void purchaseBMW_E30();
    void purchaseBMW_E30tokens();
    void purchaseShelby_GT500();
    void purchaseShelby_GT500tokens();
    void purchaseNissan_R32();
    void purchaseNissan_R32tokens();
    void purchaseAstonMartin_One();
    void purchaseAstonMartin_Onetokens();
    void purchaseCorvette_C7();
    void purchaseCorvette_C7tokens();
    void purchaseChiron();
    void purchaseChirontokens();
    void purchaseAgeraOne();
    void purchaseAgeraOnetokens();
    void purchaseNissan_R34();
    void purchaseNissan_R34tokens();
    void purchaseNissan_R35();
    void purchaseNissan_R35tokens();
    void purchaseFerrari_458();
    void purchaseFerrari_458tokens();
    void purchaseLamborghini_Aventador();
    void purchaseLamborghini_Aventadortokens();
    void purchaseMustang_GT350();
    void purchaseMustang_GT350tokens();
    void purchaseSupraMk4();
    void purchaseSupraMk4tokens();
    void purchaseTorino();
    void purchaseTorinotokens();
    void purchaseChallenger();
    void purchaseChallengertokens();

    /// One car on sale: its row of the car table and the dealer's names for it. The
    /// table is in the order the screen fills its texts; the screen builds a card per row.
    struct Row {
        std::int32_t carNumber;
        host::Ref<host::Text> CarDealer::*label;
        host::Ref<host::Text> CarDealer::*moneyPrice;
        host::Ref<host::Text> CarDealer::*tokenPrice;
        std::int32_t* cost;
        std::int32_t* bought;
        std::string_view recordKey;
        /// Name of the label text; "<labelName>money" and "<labelName>tokens" name the prices.
        std::string_view labelName;
        /// Name of the buy button, after its handler; + "tokens" for the token purchase.
        std::string_view purchaseName;
        void (CarDealer::*buy)();
        void (CarDealer::*buyTokens)();
    };
    static const Row kRows[15];

    /// The price of car `carNumber` at the career pace `profile` holds: the car table's
    /// price, scaled by the pace for the car's tier; 0 for a number without a row.
    static std::int32_t CarPrice(const host::ProfileStore& profile, std::int32_t carNumber);

private:
    void purchase(const Row& row, bool withTokens);
};
