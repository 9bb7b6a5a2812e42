#include "career/CarDealer.h"

#include <string>

#include "host/Host.h"
#include "menus/CarCatalogue.h"
#include "profile/ProfileKeys.h"
#include "profile/Saturating.h"

const CarDealer::Row CarDealer::kRows[15] = {
    {3, &CarDealer::BMW, &CarDealer::BMWmoney, &CarDealer::BMWtokens, &CarDealer::BMW_E30Cost,
     &CarDealer::BMW_E30Bought, ProfileKeys::BMW_E30Bought},
    {2, &CarDealer::Shelby, &CarDealer::Shelbymoney, &CarDealer::Shelbytokens, &CarDealer::Shelby_GT500cost,
     &CarDealer::Shelby_GT500bought, ProfileKeys::Shelby_GT500bought},
    {6, &CarDealer::NissanR32, &CarDealer::NissanR32money, &CarDealer::NissanR32tokens,
     &CarDealer::Nissan_R32Cost, &CarDealer::Nissan_R32Bought, ProfileKeys::Nissan_R32Bought},
    {5, &CarDealer::AstonMartinOne, &CarDealer::AstonMartinOnemoney, &CarDealer::AstonMartinOnetokens,
     &CarDealer::AstonMartin_Onecost, &CarDealer::AstonMartin_OneBought, ProfileKeys::AstonMartin_OneBought},
    {7, &CarDealer::CorvetteC7, &CarDealer::CorvetteC7money, &CarDealer::CorvetteC7tokens,
     &CarDealer::Corvette_C7Cost, &CarDealer::Corvette_C7Bought, ProfileKeys::Corvette_C7Bought},
    {8, &CarDealer::Chiron, &CarDealer::Chironmoney, &CarDealer::Chirontokens, &CarDealer::ChironCost,
     &CarDealer::ChironBought, ProfileKeys::ChironBought},
    {9, &CarDealer::AgeraOne, &CarDealer::AgeraOnemoney, &CarDealer::AgeraOnetokens, &CarDealer::AgeraOneCost,
     &CarDealer::AgeraOneBought, ProfileKeys::AgeraOneBought},
    {10, &CarDealer::NissanR34, &CarDealer::NissanR34money, &CarDealer::NissanR34tokens,
     &CarDealer::Nissan_R34Cost, &CarDealer::Nissan_R34Bought, ProfileKeys::Nissan_R34Bought},
    {11, &CarDealer::NissanR35, &CarDealer::NissanR35money, &CarDealer::NissanR35tokens,
     &CarDealer::Nissan_R35Cost, &CarDealer::Nissan_R35Bought, ProfileKeys::Nissan_R35Bought},
    {12, &CarDealer::Ferrari458, &CarDealer::Ferrari458money, &CarDealer::Ferrari458tokens,
     &CarDealer::Ferrari_458Cost, &CarDealer::Ferrari_458Bought, ProfileKeys::Ferrari_458Bought},
    {13, &CarDealer::LamborghiniAventador, &CarDealer::LamborghiniAventadormoney,
     &CarDealer::LamborghiniAventadortokens, &CarDealer::Lamborghini_AventadorCost,
     &CarDealer::Lamborghini_AventadorBought, ProfileKeys::Lamborghini_AventadorBought},
    {14, &CarDealer::MustangGT350, &CarDealer::MustangGT350money, &CarDealer::MustangGT350tokens,
     &CarDealer::Mustang_GT350Cost, &CarDealer::Mustang_GT350Bought, ProfileKeys::Mustang_GT350Bought},
    {15, &CarDealer::SupraMk4, &CarDealer::SupraMk4money, &CarDealer::SupraMk4tokens, &CarDealer::SupraM4Cost,
     &CarDealer::SupraMk4Bought, ProfileKeys::SupraMk4Bought},
    {16, &CarDealer::Torino, &CarDealer::Torinomoney, &CarDealer::Torinotokens, &CarDealer::TorinoCost,
     &CarDealer::TorinoBought, ProfileKeys::TorinoBought},
    {17, &CarDealer::Challenger, &CarDealer::Challengermoney, &CarDealer::Challengertokens,
     &CarDealer::ChallengerCost, &CarDealer::ChallengerBought, ProfileKeys::ChallengerBought},
};

void CarDealer::onBegin() {
    host::ProfileStore& p = host().profile();
    tokenRatio = 120;
    for (const Row& row : kRows) {
        // The label comes from the catalogue, the one table of car names.
        const CarCatalogueEntry* entry = CarCatalogue::Lookup(row.carNumber);
        if (auto* t = (this->*row.label).get())
            t->text = entry ? std::string(entry->dealerLabel) : std::string();
    }
    for (const Row& row : kRows)
        if (auto* t = (this->*row.moneyPrice).get()) t->text = "$" + std::to_string(*row.cost);
    for (const Row& row : kRows)
        if (auto* t = (this->*row.tokenPrice).get()) t->text = std::to_string(*row.cost / tokenRatio);
    // Only a stored 1 counts as bought: profiles of earlier versions stored 0 on every purchase.
    for (const Row& row : kRows) *row.bought = p.readInt(row.recordKey, 0) == 1 ? 1 : 0;
    money = p.readInt(ProfileKeys::money, 0);
    tokens = p.readInt(ProfileKeys::tokens, 0);
}

void CarDealer::onFrame() {
    money = host().profile().readInt(ProfileKeys::money, 0);
    tokens = host().profile().readInt(ProfileKeys::tokens, 0);
}

void CarDealer::purchase(const Row& row, bool withTokens) {
    host::ProfileStore& p = host().profile();
    if (*row.bought != 0) {
        // Already owned: it becomes the current car again, at no charge.
        p.writeInt(ProfileKeys::carNumber, row.carNumber);
        return;
    }
    if (withTokens) {
        if (tokenRatio <= 0) return;
        const std::int32_t price = *row.cost / tokenRatio;
        if (tokens < price) return;
        tokens = saturatingSub(tokens, price);
        *row.bought = 1;
        p.writeInt(ProfileKeys::tokens, tokens);
    } else {
        const std::int32_t price = *row.cost;
        if (money < price) return;
        money = saturatingSub(money, price);
        *row.bought = 1;
        p.writeInt(ProfileKeys::money, money);
    }
    p.writeInt(ProfileKeys::carNumber, row.carNumber);
    p.writeInt(row.recordKey, *row.bought);
}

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
