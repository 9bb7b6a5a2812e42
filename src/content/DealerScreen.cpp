// "CarDealer": one car at a time. The model stands on the left; its card on the right
// carries the dealer's label, the full name, its tier and road-test time, the price in
// money and in tokens and the two buy buttons, which say what a press would do. The
// arrows under the car step through the cars on sale.
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "career/CarDealer.h"
#include "content/CarDetail.h"
#include "content/MenuKit.h"
#include "content/MenuScreens.h"
#include "content/Showroom.h"
#include "content/UiKit.h"
#include "data/CarTable.h"
#include "host/DecimalText.h"
#include "menus/DealerPage.h"
#include "menus/LevelMenu.h"
#include "menus/VehicleList.h"

namespace content {

namespace {

/// "TIER 2   1/4 MILE ROAD TEST 12.2 s"
std::string carFacts(const CarRow& car) {
    std::string s = "TIER " + std::to_string(int(car.defaultLevel));
    if (car.roadTestQuarter > 0.0) {
        s += "   ROAD TEST 1/4 MILE " + host::fixedText(car.roadTestQuarter, 1) + " s";
    }
    return s;
}

} // namespace

void buildDealerScreen(host::Host& h) {
    ensureMusic(h);
    // The browser places models at the start-line spot in this screen; the scenery is built there.
    buildShowroom(h, kStartLineSpot, true, 3.2f, 1.45f);
    // The model on show in full detail.
    addCarDetail(h, LookDetail::Full);

    host::GameObject& menuObject = h.createObject("LevelMenu");
    LevelMenu& menu = menuObject.addComponent<LevelMenu>();
    statsPanel(h);

    host::GameObject& dealerObject = h.createObject("CarDealer");
    CarDealer& dealer = dealerObject.addComponent<CarDealer>();
    DealerPage& page = dealerObject.addComponent<DealerPage>();
    page.dealer = dealer;
    page.buyColor = ui::Palette::good;
    page.tokensColor = ui::Palette::accentDark;
    page.selectColor = ui::Palette::accent;
    page.shortColor = host::Color::rgba8(120, 128, 150); // dimmed as a locked button, still seen

    // The cards, one per car on sale, all in one place; the page shows one.
    const float cardW = 500.0f, cardH = 560.0f, inner = cardW - 40.0f;
    const float cardTop = -(720.0f - kNavBarHeight - cardH) * 0.5f;
    for (size_t k = 0; k < std::size(CarDealer::kRows); ++k) {
        const CarDealer::Row& c = CarDealer::kRows[k];
        const CarRow* car = CarTable::find(c.carNumber);
        const std::string field(c.labelName), purchase(c.purchaseName);
        host::GameObject& card =
            ui::panel(h, field + "Card", nullptr, ui::kTopRight, {-cardW * 0.5f - 16, cardTop - cardH * 0.5f},
                      {cardW, cardH}, ui::Palette::panel, 18);
        dealer.*c.label =
            ui::label(h, field, &card, ui::kTop, {0, -44}, {inner, 52}, "", 42, ui::Palette::text);
        ui::label(h, field + "Name", &card, ui::kTop, {0, -90}, {inner, 30},
                  car ? std::string(car->displayName) : "", 22, ui::Palette::textDim);
        ui::label(h, field + "Facts", &card, ui::kTop, {0, -128}, {inner, 30}, car ? carFacts(*car) : "", 20,
                  ui::Palette::accent);
        // The two prices side by side: the money with its "$", the tokens after their gem.
        dealer.*c.moneyPrice =
            ui::label(h, field + "money", &card, ui::kTop, {-70, -190}, {260, 56}, "", 44, ui::Palette::good);
        ui::tokenIcon(h, card, ui::kTop, {104, -190}, 34);
        dealer.*c.tokenPrice = ui::label(h, field + "tokens", &card, ui::kTop, {176, -190}, {104, 44}, "", 32,
                                         ui::Palette::accent, host::Text::Align::Left);

        DealerPage::Card view;
        view.card = card;
        host::Button& buy = ui::button(h, purchase, &card, ui::kTop, {0, -272}, {inner, ui::kTouch}, "BUY",
                                       ui::Palette::good, 28);
        ui::onTap(buy, host::bind(dealer, c.buy));
        host::Button& buyTokens =
            ui::button(h, purchase + "tokens", &card, ui::kTop, {0, -272 - ui::kTouch - ui::kTouchGap},
                       {inner, ui::kTouch}, "TOKENS", ui::Palette::accentDark, 24);
        ui::onTap(buyTokens, host::bind(dealer, c.buyTokens));
        view.buy = buy;
        view.buyTokens = buyTokens;
        if (host::GameObject* l = buy.gameObject().child(purchase + "Label"))
            view.buyCaption = l->getComponent<host::Text>();
        if (host::GameObject* l = buyTokens.gameObject().child(purchase + "tokensLabel"))
            view.tokensCaption = l->getComponent<host::Text>();
        view.state = ui::label(h, field + "State", &card, ui::kBottom, {0, 44}, {inner, 40}, "", 28,
                               ui::Palette::good);
        page.cards.push_back(view);
    }

    // The model on show, stepped with the arrows under it.
    host::GameObject& browserObject = h.createObject("VehicleList");
    VehicleList& browser = browserObject.addComponent<VehicleList>();
    page.browser = browser;
    const float arrowsY = kNavBarHeight + ui::kTouchGap + ui::kTouch * 0.5f;
    const float previewRight = -cardW - 32.0f; // the card's left edge, from the right
    host::Button& previous =
        ui::button(h, "PreviousCar", nullptr, ui::kBottomLeft, {24 + ui::kTouch * 0.5f, arrowsY},
                   {ui::kTouch * 1.2f, ui::kTouch}, "<", ui::Palette::button, 40);
    ui::onTap(previous, host::bind(page, &DealerPage::PreviousCar));
    host::Button& next =
        ui::button(h, "NextCar", nullptr, ui::kBottomRight, {previewRight - 24 - ui::kTouch * 0.5f, arrowsY},
                   {ui::kTouch * 1.2f, ui::kTouch}, ">", ui::Palette::button, 40);
    ui::onTap(next, host::bind(page, &DealerPage::NextCar));
    // Halfway between the two arrows, whatever the screen's width.
    page.pageText = ui::label(h, "dealerPage", nullptr, ui::kBottom, {previewRight * 0.5f, arrowsY},
                              {160, 40}, "", 26, ui::Palette::textDim);

    navigationBar(h, menu, "CarDealer");
}

} // namespace content
