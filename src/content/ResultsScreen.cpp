#include "content/ResultsScreen.h"

#include "career/Results.h"
#include "content/GameSounds.h"
#include "content/MenuKit.h"
#include "content/UiKit.h"
#include "race/Race.h"

namespace content {

using host::Vec2;
using ui::Palette;

namespace {

/// A fanfare when the results show a win.
class WinFanfare : public host::ComponentOf<WinFanfare> {
public:
    void onBegin() override {
        if (Race::playerWon) gameSounds::fanfare(host());
    }
};

} // namespace

void buildResultsScreen(host::Host& h) {
    gameSounds::ensureDirector(h);
    h.createObject("WinFanfare").addComponent<WinFanfare>();
    // A camera for the background behind the panel (no car is on this screen).
    host::Camera& camera = h.createObject("ResultsCamera").addComponent<host::Camera>();
    camera.background = Palette::background;

    Results& results = h.createObject("Results").addComponent<Results>();

    host::GameObject& card = ui::panel(h, "ResultsPanel", nullptr, ui::kCenter, {0, 40}, {860, 580});
    ui::label(h, "ResultsTitle", &card, ui::kTop, {0, -46}, {800, 60}, "RACE RESULTS", 44.0f,
              Palette::accent);

    // Winner and loser side by side.
    ui::label(h, "PlayerCaption", &card, ui::kTop, {-200, -110}, {360, 30}, "YOU", 22.0f, Palette::textDim);
    results.Player = &ui::label(h, "Player", &card, ui::kTop, {-200, -150}, {360, 50}, "", 40.0f);
    ui::label(h, "OpponentCaption", &card, ui::kTop, {200, -110}, {360, 30}, "OPPONENT", 22.0f,
              Palette::textDim);
    results.Opponent = &ui::label(h, "Opponent", &card, ui::kTop, {200, -150}, {360, 50}, "", 40.0f);

    // Rows: caption on the left, the player's value, the opponent's value.
    constexpr float kCaptionX = -290.0f, kPlayerX = 0.0f, kOpponentX = 250.0f;
    auto rowCaption = [&](const char* name, float y, const char* text) {
        ui::label(h, name, &card, ui::kTop, {kCaptionX, y}, {240, 40}, text, 24.0f, Palette::textDim,
                  host::Text::Align::Left);
    };
    auto value = [&](const char* name, float x, float y, const char* initial) {
        return &ui::label(h, name, &card, ui::kTop, {x, y}, {240, 40}, initial, 28.0f);
    };
    rowCaption("DistanceCaption", -215, "Distance");
    results.Distance = value("Distance", kPlayerX, -215, "");
    rowCaption("DifficultyCaption", -265, "Difficulty");
    results.Difficulty = value("Difficulty", kPlayerX, -265, "-");
    rowCaption("TimeCaption", -315, "Time");
    results.PlayerTimeText = value("PlayerTimeText", kPlayerX, -315, "");
    results.OpponentTimeText = value("OpponentTimeText", kOpponentX, -315, "");
    rowCaption("Time100Caption", -365, "0-100 km/h (s)");
    results.PlayerTime100 = value("PlayerTime100", kPlayerX, -365, "");
    results.OpponentTime100 = value("OpponentTime100", kOpponentX, -365, "");
    rowCaption("PerfectShiftsCaption", -415, "Perfect shifts");
    results.PerfectShiftsText = value("PerfectShiftsText", kPlayerX, -415, "");

    ui::label(h, "MoneyCaption", &card, ui::kTop, {0, -470}, {400, 30}, "PRIZE", 22.0f, Palette::textDim);
    results.Money = &ui::label(h, "Money", &card, ui::kTop, {0, -510}, {400, 54}, "", 46.0f, Palette::good);

    host::Button& back = ui::button(h, "ReturnToMap", nullptr, ui::kBottom, {0, 56}, {320, 84}, "CONTINUE",
                                    Palette::accent, 32.0f);
    ui::onTap(back, host::bind(results, &Results::ReturnToMap));
}

void registerResultsScreen(host::Host& h) {
    h.registerScreen("RaceResults", withSaveNotice(buildResultsScreen));
}

} // namespace content
