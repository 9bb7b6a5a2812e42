// The stats panel in the top-left corner: logo, car name, money, tokens, tier and the
// bar of progress within the tier.
#include <string>

#include "career/PlayerStats.h"
#include "content/MenuScreens.h"
#include "content/StatsLayout.h"
#include "content/UiKit.h"
#include "host/FloatText.h"
#include "menus/InstantitiatePlayer.h"

namespace content {

namespace {

// The panel's numbers in words, from what the stats component last read.
class StatsWords : public host::ComponentOf<StatsWords> {
public:
    host::Ref<PlayerStats> stats;
    host::Ref<host::Text> tokens, tier;
    void remapRefs(const host::CloneMap& map) override {
        map(stats);
        map(tokens);
        map(tier);
    }
    void onFrame() override {
        const PlayerStats* s = stats.get();
        if (!s) return;
        set(tokens.get(),
            std::to_string(PlayerStats::tokens) + (PlayerStats::tokens == 1 ? " token" : " tokens"));
        set(tier.get(), "Tier " + host::floatText(s->playerCarLevelFloored));
    }

private:
    static void set(host::Text* t, std::string text) {
        if (t && t->text != text) t->text = std::move(text);
    }
};

} // namespace

void statsPanel(host::Host& h) {
    host::GameObject& statsObject = h.createObject("PlayerStats");
    PlayerStats& stats = statsObject.addComponent<PlayerStats>();

    // Three rows, each starting at the same left edge: the badge and the car's name; the
    // money beside a gold coin and the tokens beside a violet gem, each in a column of
    // its own wide enough for the largest sums; the tier and its bar.
    constexpr float kLeft = 18.0f, kRight = 394.0f;
    constexpr float kRow1 = -36.0f, kRow2 = -86.0f, kRow3 = 28.0f; // from the top; the last from the bottom
    host::GameObject& panel =
        ui::panel(h, "StatsPanel", nullptr, ui::kTopLeft, {215, -88}, {410, 156}, ui::Palette::panel, 16);
    host::GameObject& logo = h.createUiObject("CarLogo", &panel, ui::kTopLeft, {kLeft + 28, kRow1}, {56, 56});
    logo.tag = "Logo";
    auto& logoImage = logo.addComponent<host::Image>();
    logoImage.raycastTarget = false;
    // Until a car has been placed in this run there is no brand to show: no white box.
    if (InstantitiatePlayer::carBrand.empty()) logoImage.color = host::Color{1.0f, 1.0f, 1.0f, 0.0f};

    stats.currentCarName =
        ui::label(h, "currentCarName", &panel, ui::kTopLeft, {(kLeft + kRight) * 0.5f, kRow1},
                  {kRight - kLeft, 34}, "", 23, ui::Palette::text, host::Text::Align::Left);
    StatsLayout& layout = statsObject.addComponent<StatsLayout>();
    layout.logo = logoImage;
    layout.name = stats.currentCarName->gameObject().getComponent<host::UiRect>();
    layout.left = kLeft;
    layout.right = kRight;

    const float moneyLeft = kLeft + 36.0f, tokensIcon = 240.0f, tokensLeft = tokensIcon + 20.0f;
    ui::coinIcon(h, panel, ui::kTopLeft, {kLeft + 14.0f, kRow2});
    stats.moneyText =
        ui::label(h, "moneyText", &panel, ui::kTopLeft, {(moneyLeft + tokensIcon - 20.0f) * 0.5f, kRow2},
                  {tokensIcon - 20.0f - moneyLeft, 36}, "", 28, ui::Palette::good, host::Text::Align::Left);
    ui::tokenIcon(h, panel, ui::kTopLeft, {tokensIcon, kRow2});
    // The stats component writes the bare token count and "T" and the tier; the panel
    // shows them in words ("0 tokens", "Tier 1").
    stats.tokensText =
        ui::label(h, "tokensText", &panel, ui::kTopLeft, {(tokensLeft + kRight) * 0.5f, kRow2},
                  {kRight - tokensLeft, 36}, "", 22, ui::Palette::accent, host::Text::Align::Left);
    stats.tokensText->enabled = false;
    stats.playerCarLevelText =
        ui::label(h, "playerCarLevelText", &panel, ui::kBottomLeft, {kLeft + 45, kRow3}, {90, 32}, "", 22,
                  ui::Palette::accent, host::Text::Align::Left);
    stats.playerCarLevelText->enabled = false;
    StatsWords& words = statsObject.addComponent<StatsWords>();
    words.stats = &stats;
    words.tokens =
        &ui::label(h, "tokensWords", &panel, ui::kTopLeft, {(tokensLeft + kRight) * 0.5f, kRow2},
                   {kRight - tokensLeft, 36}, "", 22, ui::Palette::accent, host::Text::Align::Left);
    words.tier = &ui::label(h, "tierWords", &panel, ui::kBottomLeft, {kLeft + 45, kRow3}, {90, 32}, "", 22,
                            ui::Palette::accent, host::Text::Align::Left);

    // The bar grows from its left end: pivot on the left edge of the track.
    const float barLeft = kLeft + 100.0f, barWidth = kRight - barLeft;
    host::GameObject& track =
        ui::panel(h, "carLevelTrack", &panel, ui::kBottomLeft, {barLeft + barWidth * 0.5f, kRow3},
                  {barWidth, 16}, ui::Palette::panelLight, 8);
    host::GameObject& bar =
        h.createUiObject("carLevelBar", &track, ui::kLeft, {0, 0}, {barWidth, 16}, {0.0f, 0.5f});
    auto& barImage = bar.addComponent<host::Image>();
    barImage.color = ui::Palette::accent;
    barImage.cornerRadius = 8;
    barImage.raycastTarget = false;
    stats.carLevelBar = barImage;
}

} // namespace content
