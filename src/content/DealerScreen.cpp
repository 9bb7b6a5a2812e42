// "CarDealer": a card per car on sale (CarDealer's rows), each with the model's label,
// its price in money and in tokens and a buy button for each; on the left the model
// browser turns a preview of every model.
#include <iterator>
#include <string>

#include "career/CarDealer.h"
#include "content/CarDetail.h"
#include "content/MenuKit.h"
#include "content/MenuScreens.h"
#include "content/Showroom.h"
#include "content/UiKit.h"
#include "menus/LevelMenu.h"
#include "menus/VehicleList.h"

namespace content {

void buildDealerScreen(host::Host& h) {
    ensureMusic(h);
    // The browser places models at the start-line spot in this screen; the scenery is built there.
    buildShowroom(h, kStartLineSpot, true, 6.5f, 1.7f);
    // The model on show in full detail.
    addCarDetail(h, LookDetail::Full);

    host::GameObject& menuObject = h.createObject("LevelMenu");
    LevelMenu& menu = menuObject.addComponent<LevelMenu>();
    statsPanel(h);

    host::GameObject& dealerObject = h.createObject("CarDealer");
    CarDealer& dealer = dealerObject.addComponent<CarDealer>();

    // The price list: a card per car on sale, three columns along the right edge.
    const float cardW = 270.0f, cardH = 104.0f, gap = 8.0f;
    const size_t columns = 3, rows = (std::size(CarDealer::kRows) + columns - 1) / columns;
    const float listW = float(columns) * cardW + float(columns + 1) * gap;
    const float listH = float(rows) * cardH + float(rows + 1) * gap;
    host::GameObject& list = ui::panel(h, "PriceList", nullptr, ui::kTopRight, {-listW * 0.5f - 10, -318},
                                       {listW, listH}, ui::Palette::panel, 16);
    for (size_t k = 0; k < std::size(CarDealer::kRows); ++k) {
        const CarDealer::Row& c = CarDealer::kRows[k];
        const std::string field(c.labelName), purchase(c.purchaseName);
        const size_t columnIndex = k % columns, rowIndex = k / columns;
        const float col = float(columnIndex), row = float(rowIndex);
        host::Vec2 at{gap + col * (cardW + gap) + cardW * 0.5f, -(gap + row * (cardH + gap) + cardH * 0.5f)};
        host::GameObject& card = ui::panel(h, field + "Card", &list, ui::kTopLeft, at, {cardW, cardH},
                                           ui::Palette::panelLight, 10);
        dealer.*c.label =
            ui::label(h, field, &card, ui::kTop, {0, -17}, {cardW - 16, 28}, "", 22, ui::Palette::text);
        dealer.*c.moneyPrice =
            ui::label(h, field + "money", &card, ui::kLeft, {70, -2}, {130, 30}, "", 22, ui::Palette::good);
        dealer.*c.tokenPrice = ui::label(h, field + "tokens", &card, ui::kLeft, {52, -34}, {94, 30}, "", 22,
                                         ui::Palette::accent, host::Text::Align::Right);
        ui::label(h, field + "TokenUnit", &card, ui::kLeft, {118, -34}, {44, 30}, "T", 20,
                  ui::Palette::accent);
        host::Button& buy =
            ui::button(h, purchase, &card, ui::kRight, {-62, -2}, {112, 30}, "BUY", ui::Palette::good, 18);
        ui::onTap(buy, host::bind(dealer, c.buy));
        host::Button& buyTokens = ui::button(h, purchase + "tokens", &card, ui::kRight, {-62, -35}, {112, 30},
                                             "TOKENS", ui::Palette::accentDark, 18);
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
