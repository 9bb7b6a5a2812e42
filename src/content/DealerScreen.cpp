// "CarDealer": fifteen cards, each with the model's label, its price in money and in
// tokens and a buy button for each; on the left the model browser turns a preview of
// every model.
#include <array>
#include <string>

#include "career/CarDealer.h"
#include "content/MenuKit.h"
#include "content/MenuScreens.h"
#include "content/Showroom.h"
#include "content/UiKit.h"
#include "menus/LevelMenu.h"
#include "menus/VehicleList.h"

namespace content {

namespace {

struct Card {
    const char* field;    ///< name of the label text; "<field>money", "<field>tokens" are the prices
    const char* purchase; ///< handler name; + "tokens" for the token purchase
    host::Ref<host::Text> CarDealer::*label;
    host::Ref<host::Text> CarDealer::*moneyPrice;
    host::Ref<host::Text> CarDealer::*tokenPrice;
    void (CarDealer::*buy)();
    void (CarDealer::*buyTokens)();
};

#define DEALER_CARD(field, purchase)                                                                         \
    Card {                                                                                                   \
#field, #purchase, &CarDealer::field, &CarDealer::field##money, &CarDealer::field##tokens,           \
            &CarDealer::purchase, &CarDealer::purchase##tokens                                               \
    }

const std::array<Card, 15> kCards{{
    DEALER_CARD(BMW, purchaseBMW_E30),
    DEALER_CARD(Shelby, purchaseShelby_GT500),
    DEALER_CARD(NissanR32, purchaseNissan_R32),
    DEALER_CARD(AstonMartinOne, purchaseAstonMartin_One),
    DEALER_CARD(CorvetteC7, purchaseCorvette_C7),
    DEALER_CARD(Chiron, purchaseChiron),
    DEALER_CARD(AgeraOne, purchaseAgeraOne),
    DEALER_CARD(NissanR34, purchaseNissan_R34),
    DEALER_CARD(NissanR35, purchaseNissan_R35),
    DEALER_CARD(Ferrari458, purchaseFerrari_458),
    DEALER_CARD(LamborghiniAventador, purchaseLamborghini_Aventador),
    DEALER_CARD(MustangGT350, purchaseMustang_GT350),
    DEALER_CARD(SupraMk4, purchaseSupraMk4),
    DEALER_CARD(Torino, purchaseTorino),
    DEALER_CARD(Challenger, purchaseChallenger),
}};

#undef DEALER_CARD

} // namespace

void buildDealerScreen(host::Host& h) {
    ensureMusic(h);
    // The browser places models at the start-line spot in this screen; the scenery is built there.
    buildShowroom(h, kStartLineSpot, true, 6.5f, 1.7f);

    host::GameObject& menuObject = h.createObject("LevelMenu");
    LevelMenu& menu = menuObject.addComponent<LevelMenu>();
    statsPanel(h);

    host::GameObject& dealerObject = h.createObject("CarDealer");
    CarDealer& dealer = dealerObject.addComponent<CarDealer>();

    // The price list: three columns of five cards along the right edge.
    const float cardW = 270.0f, cardH = 104.0f, gap = 8.0f;
    host::GameObject& list =
        ui::panel(h, "PriceList", nullptr, ui::kTopRight, {-(3 * cardW + 4 * gap) * 0.5f - 10, -318},
                  {3 * cardW + 4 * gap, 5 * cardH + 6 * gap}, ui::Palette::panel, 16);
    for (size_t k = 0; k < kCards.size(); ++k) {
        const Card& c = kCards[k];
        int col = int(k % 3), row = int(k / 3);
        host::Vec2 at{gap + col * (cardW + gap) + cardW * 0.5f, -(gap + row * (cardH + gap) + cardH * 0.5f)};
        host::GameObject& card = ui::panel(h, std::string(c.field) + "Card", &list, ui::kTopLeft, at,
                                           {cardW, cardH}, ui::Palette::panelLight, 10);
        dealer.*c.label =
            ui::label(h, c.field, &card, ui::kTop, {0, -17}, {cardW - 16, 28}, "", 22, ui::Palette::text);
        dealer.*c.moneyPrice = ui::label(h, std::string(c.field) + "money", &card, ui::kLeft, {70, -2},
                                         {130, 30}, "", 22, ui::Palette::good);
        dealer.*c.tokenPrice = ui::label(h, std::string(c.field) + "tokens", &card, ui::kLeft, {52, -34},
                                         {94, 30}, "", 22, ui::Palette::accent, host::Text::Align::Right);
        ui::label(h, std::string(c.field) + "TokenUnit", &card, ui::kLeft, {118, -34}, {44, 30}, "T", 20,
                  ui::Palette::accent);
        host::Button& buy =
            ui::button(h, c.purchase, &card, ui::kRight, {-62, -2}, {112, 30}, "BUY", ui::Palette::good, 18);
        ui::onTap(buy, host::bind(dealer, c.buy));
        host::Button& buyTokens = ui::button(h, std::string(c.purchase) + "tokens", &card, ui::kRight,
                                             {-62, -35}, {112, 30}, "TOKENS", ui::Palette::accentDark, 18);
        ui::onTap(buyTokens, host::bind(dealer, c.buyTokens));
    }

    // The model browser: a preview of each model, stepped with the two arrows.
    host::GameObject& browserObject = h.createObject("VehicleList");
    VehicleList& browser = browserObject.addComponent<VehicleList>();
    browser.modelName = ui::label(h, "modelName", nullptr, ui::kBottomLeft, {210, kNavBarHeight + 40},
                                  {240, 36}, "", 26, ui::Palette::text);
    host::Button& previous = ui::button(h, "PreviousCar", nullptr, ui::kBottomLeft, {46, kNavBarHeight + 40},
                                        {64, 56}, "<", ui::Palette::button, 32);
    ui::onTap(previous, host::bind(browser, &VehicleList::PreviousCar));
    host::Button& next = ui::button(h, "NextCar", nullptr, ui::kBottomLeft, {374, kNavBarHeight + 40},
                                    {64, 56}, ">", ui::Palette::button, 32);
    ui::onTap(next, host::bind(browser, &VehicleList::NextCar));

    navigationBar(h, menu, "CarDealer");
}

} // namespace content
