// The stats panel in the top-left corner: logo, car name, money, tokens, tier and the
// bar of progress within the tier.
#include "career/PlayerStats.h"
#include "content/MenuScreens.h"
#include "content/UiKit.h"
#include "menus/InstantitiatePlayer.h"

namespace content {

void statsPanel(host::Host& h) {
    host::GameObject& statsObject = h.createObject("PlayerStats");
    PlayerStats& stats = statsObject.addComponent<PlayerStats>();

    host::GameObject& panel =
        ui::panel(h, "StatsPanel", nullptr, ui::kTopLeft, {215, -88}, {410, 156}, ui::Palette::panel, 16);
    host::GameObject& logo = h.createUiObject("CarLogo", &panel, ui::kLeft, {58, 14}, {84, 84});
    logo.tag = "Logo";
    auto& logoImage = logo.addComponent<host::Image>();
    logoImage.raycastTarget = false;
    // Until a car has been placed in this run there is no brand to show: no white box.
    if (InstantitiatePlayer::carBrand.empty()) logoImage.color = host::Color{1.0f, 1.0f, 1.0f, 0.0f};

    stats.currentCarName = ui::label(h, "currentCarName", &panel, ui::kTopLeft, {255, -24}, {290, 34}, "", 24,
                                     ui::Palette::text, host::Text::Align::Left);
    stats.moneyText = ui::label(h, "moneyText", &panel, ui::kTopLeft, {220, -62}, {220, 36}, "", 30,
                                ui::Palette::good, host::Text::Align::Left);
    stats.tokensText = ui::label(h, "tokensText", &panel, ui::kTopLeft, {358, -62}, {60, 36}, "", 24,
                                 ui::Palette::accent, host::Text::Align::Right);
    ui::label(h, "tokensUnit", &panel, ui::kTopLeft, {396, -62}, {20, 36}, "T", 20, ui::Palette::accent);
    stats.playerCarLevelText = ui::label(h, "playerCarLevelText", &panel, ui::kBottomLeft, {58, 26}, {84, 32},
                                         "", 26, ui::Palette::accent);

    // The bar grows from its left end: pivot on the left edge of the track.
    host::GameObject& track = ui::panel(h, "carLevelTrack", &panel, ui::kBottomLeft, {260, 26}, {280, 16},
                                        ui::Palette::panelLight, 8);
    host::GameObject& bar =
        h.createUiObject("carLevelBar", &track, ui::kLeft, {0, 0}, {280, 16}, {0.0f, 0.5f});
    auto& barImage = bar.addComponent<host::Image>();
    barImage.color = ui::Palette::accent;
    barImage.cornerRadius = 8;
    barImage.raycastTarget = false;
    stats.carLevelBar = barImage;
}

} // namespace content
