// The stats panel in the top-left corner: logo, car name, money, tokens, tier and the
// bar of progress within the tier.
#include <string>

#include "career/PlayerStats.h"
#include "content/MenuScreens.h"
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

host::Image& flatImage(host::Host& h, const char* name, host::GameObject& parent, host::Vec2 at, float size,
                       host::Color c, float radius) {
    host::GameObject& o = h.createUiObject(name, &parent, ui::kTopLeft, at, {size, size});
    auto& img = o.addComponent<host::Image>();
    img.color = c;
    img.cornerRadius = radius;
    img.raycastTarget = false;
    return img;
}

/// A gold coin with its rim and a "$" struck in it.
void coinIcon(host::Host& h, host::GameObject& panel, host::Vec2 at) {
    flatImage(h, "CoinRim", panel, at, 28, host::Color::rgba8(196, 138, 22), 14);
    flatImage(h, "CoinFace", panel, at, 22, host::Color::rgba8(250, 200, 60), 11);
    ui::label(h, "CoinMark", &panel, ui::kTopLeft, at, {22, 22}, "$", 17, host::Color::rgba8(170, 110, 10));
}

/// A violet gem: a square turned on its point with a lighter facet.
void tokenIcon(host::Host& h, host::GameObject& panel, host::Vec2 at) {
    flatImage(h, "TokenGem", panel, at, 20, host::Color::rgba8(150, 80, 230), 3)
        .gameObject()
        .transform()
        .setEulerAngles({0, 0, 45});
    flatImage(h, "TokenFacet", panel, {at.x - 2, at.y + 2}, 8, host::Color::rgba8(220, 190, 255), 2)
        .gameObject()
        .transform()
        .setEulerAngles({0, 0, 45});
}

} // namespace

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
    // Money beside a gold coin, tokens beside a violet gem, both drawn here.
    coinIcon(h, panel, {126, -62});
    stats.moneyText = ui::label(h, "moneyText", &panel, ui::kTopLeft, {216, -62}, {140, 36}, "", 28,
                                ui::Palette::good, host::Text::Align::Left);
    tokenIcon(h, panel, {300, -62});
    // The stats component writes the bare token count and "T" and the tier; the panel
    // shows them in words ("0 tokens", "Tier 1").
    stats.tokensText = ui::label(h, "tokensText", &panel, ui::kTopLeft, {358, -62}, {90, 36}, "", 22,
                                 ui::Palette::accent, host::Text::Align::Left);
    stats.tokensText->enabled = false;
    stats.playerCarLevelText = ui::label(h, "playerCarLevelText", &panel, ui::kBottomLeft, {58, 26}, {84, 32},
                                         "", 22, ui::Palette::accent);
    stats.playerCarLevelText->enabled = false;
    StatsWords& words = statsObject.addComponent<StatsWords>();
    words.stats = &stats;
    words.tokens = &ui::label(h, "tokensWords", &panel, ui::kTopLeft, {364, -62}, {100, 36}, "", 22,
                              ui::Palette::accent, host::Text::Align::Left);
    words.tier =
        &ui::label(h, "tierWords", &panel, ui::kBottomLeft, {58, 26}, {100, 32}, "", 22, ui::Palette::accent);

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
