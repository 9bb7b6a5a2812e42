#include "content/ResultsScreen.h"

#include "career/LoanerNote.h"
#include "career/Results.h"
#include "career/ResultsSlip.h"
#include "content/GameSounds.h"
#include "content/MenuKit.h"
#include "content/Paints.h"
#include "content/ReplayCameraRows.h"
#include "content/Strip.h"
#include "content/UiKit.h"
#include "hud/SpeedUnits.h"
#include "profile/PlayerSettings.h"
#include "race/Race.h"
#include "replay/ChartPanel.h"
#include "replay/ReplayKeeper.h"
#include "replay/ReplayViewer.h"
#include "replay/TelemetryView.h"

namespace content {

using host::Vec2;
using ui::Palette;

namespace {

/// A fanfare when the results show a win or a new personal best (made after the slip,
/// so it begins after the slip has compared the bests).
class WinFanfare : public host::ComponentOf<WinFanfare> {
public:
    host::Ref<ResultsSlip> slip;
    void onBegin() override {
        const ResultsSlip* s = slip.get();
        const bool best = s && (s->bestEt || s->best60ft || s->bestTrap);
        if (Race::playerWon || best) gameSounds::fanfare(host());
    }
    void remapRefs(const host::CloneMap& map) override { map(slip); }
};

// The slip as thermal paper: dark print on a cream strip, two lanes side by side, one
// line per timing point; the numbers as large as the results' own.
void buildSlipPage(host::Host& h, ResultsSlip& slip) {
    const host::Color paper = host::Color::rgba8(246, 242, 228);
    const host::Color ink = host::Color::rgba8(30, 30, 34);
    const host::Color faint = host::Color::rgba8(110, 106, 96);
    host::GameObject& page =
        ui::panel(h, "SlipPanel", nullptr, ui::kCenter, {0, 40}, {700, 600}, paper, 6.0f);
    slip.slipPage = &page;
    ui::label(h, "SlipTitle", &page, ui::kTop, {-120, -34}, {420, 44}, "DRAG RACE TIME SLIP", 30.0f, ink,
              host::Text::Align::Left);
    slip.heading = &ui::label(h, "SlipDistance", &page, ui::kTop, {230, -34}, {200, 44}, "", 30.0f, ink);

    constexpr float kCaptionX = -250.0f, kPlayerX = 20.0f, kOpponentX = 230.0f, kTop = -96.0f, kPitch = 40.0f;
    slip.playerLane = &ui::label(h, "SlipPlayerLane", &page, ui::kTop, {kPlayerX, kTop + 24}, {200, 30},
                                 "YOU", 24.0f, faint);
    slip.opponentLane = &ui::label(h, "SlipOpponentLane", &page, ui::kTop, {kOpponentX, kTop + 24}, {220, 30},
                                   "OPPONENT", 24.0f, faint);
    ui::panel(h, "SlipRule", &page, ui::kTop, {0, kTop + 4}, {640, 3}, faint, 0.0f);
    for (std::size_t i = 0; i < ResultsSlip::kMaxLines; ++i) {
        const float y = kTop - 22.0f - kPitch * static_cast<float>(i);
        const std::string n = std::to_string(i);
        slip.captions.emplace_back(&ui::label(h, "SlipCaption" + n, &page, ui::kTop, {kCaptionX, y},
                                              {160, 38}, "", 28.0f, ink, host::Text::Align::Left));
        slip.playerValues.emplace_back(
            &ui::label(h, "SlipPlayer" + n, &page, ui::kTop, {kPlayerX, y}, {180, 38}, "", 30.0f, ink));
        slip.opponentValues.emplace_back(
            &ui::label(h, "SlipOpponent" + n, &page, ui::kTop, {kOpponentX, y}, {180, 38}, "", 30.0f, ink));
        slip.bestMarks.emplace_back(
            &ui::label(h, "SlipBest" + n, &page, ui::kTop, {kPlayerX + 104, y}, {50, 38}, "", 24.0f));
    }
    ui::panel(h, "SlipRuleBottom", &page, ui::kBottom, {0, 108}, {640, 3}, faint, 0.0f);
    slip.margin = &ui::label(h, "SlipMargin", &page, ui::kBottom, {0, 80}, {640, 40}, "", 28.0f, ink);
    // Beside CONTINUE, under the slip (whose bottom edge stands 100 px up), so it covers
    // none of the slip's lines.
    host::Button& back =
        ui::button(h, "ShowResults", &page, ui::kBottom, {-(160 + ui::kTouchGap + 110), 56 - 100},
                   {220, ui::kTouch}, "RESULTS", Palette::button, 26.0f);
    ui::onTap(back, host::bind(slip, &ResultsSlip::ShowResults));
}

} // namespace

namespace {

/// The strip and the finish line of a race of `length` metres, for the replay.
host::GameObject& replayStage(host::Host& h, float length) {
    host::GameObject& strip = buildStrip(h, length);
    host::GameObject& finish = h.createObject("ReplayFinishLine", &strip);
    finish.transform().setPosition({-11.0f, 0.01f, -length});
    addFinishLooks(h, finish);
    return strip;
}

/// The replay's HUD: what the player's car shows, the camera's name, and the buttons
/// (slow motion, the next camera, back to the results), apart from one another and
/// from the corner the browser page's menu takes.
void buildReplayHud(host::Host& h, ReplayViewer& viewer) {
    host::GameObject& hud =
        h.createUiObject("ReplayHud", nullptr, ui::kCenter, {0, 0}, {h.screen().uiWidth(), 720});
    viewer.hud = &hud;
    host::Button& camera = ui::button(h, "ReplayNextCamera", &hud, ui::kBottom, {0, 60}, {260, 84}, "CAMERA",
                                      Palette::button, 28.0f);
    ui::onTap(camera, host::bind(viewer, &ReplayViewer::NextCamera));
    host::GameObject& gauges = ui::panel(h, "ReplayGauges", &hud, ui::kTop, {0, -70}, {620, 110});
    auto gauge = [&](const char* name, float x, const char* caption, host::Ref<host::Text>& out) {
        out = &ui::label(h, name, &gauges, ui::kCenter, {x, 12}, {150, 56}, "0", 44.0f);
        ui::label(h, std::string(name) + "Caption", &gauges, ui::kCenter, {x, -34}, {150, 26}, caption, 20.0f,
                  Palette::textDim);
    };
    gauge("ReplayRpm", -225, "RPM", viewer.rpmText);
    gauge("ReplayGear", -75, "GEAR", viewer.gearText);
    gauge("ReplaySpeed", 75, viewer.mph ? "MPH" : "KM/H", viewer.speedText);
    gauge("ReplayTime", 225, "TIME (S)", viewer.timeText);
    // On a plate of its own: the scenery behind it is bright (sky, stands).
    ui::panel(h, "ReplayTitlePlate", &hud, ui::kTopLeft, {150, -62}, {240, 100});
    ui::label(h, "ReplayTitle", &hud, ui::kTopLeft, {150, -40}, {260, 40}, "REPLAY", 34.0f, Palette::accent);
    viewer.cameraText = &ui::label(h, "ReplayCameraName", &hud, ui::kTopLeft, {150, -80}, {260, 30}, "",
                                   22.0f, Palette::text);
    host::Button& slow = ui::button(h, "ReplaySlowMotion", &hud, ui::kBottomLeft, {140, 60}, {220, 84},
                                    "SLOW-MO", Palette::button, 28.0f);
    ui::onTap(slow, host::bind(viewer, &ReplayViewer::ToggleSlowMotion));
    viewer.slowText =
        slow.gameObject().transform().children().front()->gameObject().getComponent<host::Text>();
    // Short of the bottom-right corner, which the browser's menu button takes.
    host::Button& back = ui::button(h, "ReplayBack", &hud, ui::kBottomRight, {-230, 60}, {220, 84}, "RESULTS",
                                    Palette::accent, 28.0f);
    ui::onTap(back, host::bind(viewer, &ReplayViewer::Close));
}

} // namespace

void buildResultsScreen(host::Host& h) {
    gameSounds::ensureDirector(h);
    // A camera for the background behind the panel (no car is on this screen).
    host::Camera& camera = h.createObject("ResultsCamera").addComponent<host::Camera>();
    camera.background = Palette::background;

    Results& results = h.createObject("Results").addComponent<Results>();

    host::GameObject& card = ui::panel(h, "ResultsPanel", nullptr, ui::kCenter, {0, 40}, {860, 580});
    ui::label(h, "ResultsTitle", &card, ui::kTop, {0, -46}, {800, 60}, "RACE RESULTS", 44.0f,
              Palette::accent);

    // Winner and loser side by side, each heading its own column of values below; what
    // both raced (distance, difficulty) sits between the two columns.
    constexpr float kCaptionX = -290.0f, kPlayerX = 30.0f, kOpponentX = 270.0f;
    constexpr float kBothX = (kPlayerX + kOpponentX) * 0.5f;
    // "YOU" and the car the player drove: "YOU – BMW E30", "YOU – Loaner car".
    LoanerNote& car = h.createObject("PlayerCarNote").addComponent<LoanerNote>();
    car.namesOwnCar = true;
    car.prefix = "YOU \u2013 ";
    car.text = ui::label(h, "PlayerCaption", &card, ui::kTop, {kPlayerX, -122}, {340, 30}, "YOU", 20.0f,
                         Palette::textDim);
    results.Player = &ui::label(h, "Player", &card, ui::kTop, {kPlayerX, -162}, {236, 50}, "", 40.0f);
    ui::label(h, "OpponentCaption", &card, ui::kTop, {kOpponentX, -122}, {236, 30}, "OPPONENT", 20.0f,
              Palette::textDim);
    results.Opponent = &ui::label(h, "Opponent", &card, ui::kTop, {kOpponentX, -162}, {236, 50}, "", 40.0f);

    // Rows: caption on the left, the player's value, the opponent's value.
    auto rowCaption = [&](const char* name, float y, const char* text) {
        ui::label(h, name, &card, ui::kTop, {kCaptionX, y}, {240, 40}, text, 24.0f, Palette::textDim,
                  host::Text::Align::Left);
    };
    auto value = [&](const char* name, float x, float y, const char* initial) {
        return &ui::label(h, name, &card, ui::kTop, {x, y}, {236, 40}, initial, 28.0f);
    };
    rowCaption("DistanceCaption", -246, "Distance");
    results.Distance = value("Distance", kBothX, -246, "");
    rowCaption("DifficultyCaption", -290, "Difficulty");
    results.Difficulty = value("Difficulty", kBothX, -290, "-");
    rowCaption("TimeCaption", -334, "Time");
    results.PlayerTimeText = value("PlayerTimeText", kPlayerX, -334, "");
    results.OpponentTimeText = value("OpponentTimeText", kOpponentX, -334, "");
    // The rule is 100 km/h; in mph it reads as the 62 mph it is.
    rowCaption("Time100Caption", -378,
               SpeedUnits::Read(h.profile()) == PlayerSettings::kMph ? "0-62 mph (s)" : "0-100 km/h (s)");
    results.PlayerTime100 = value("PlayerTime100", kPlayerX, -378, "");
    results.OpponentTime100 = value("OpponentTime100", kOpponentX, -378, "");
    rowCaption("PerfectShiftsCaption", -422, "Perfect shifts");
    results.PerfectShiftsText = value("PerfectShiftsText", kPlayerX, -422, "");

    ui::label(h, "MoneyCaption", &card, ui::kTop, {0, -472}, {400, 30}, "PRIZE", 22.0f, Palette::textDim);
    results.Money = &ui::label(h, "Money", &card, ui::kTop, {0, -512}, {400, 54}, "", 46.0f, Palette::good);

    // A red light loses whatever the clocks say: said under the player's result.
    ResultsSlip& slip = h.createObject("ResultsSlip").addComponent<ResultsSlip>();
    slip.resultsPage = &card;
    slip.redLight = &ui::label(h, "RedLight", &card, ui::kTop, {kPlayerX, -200}, {236, 32}, "", 24.0f);
    host::Button& open = ui::button(h, "ShowSlip", &card, ui::kTopRight, {-110, -54}, {190, ui::kTouch},
                                    "TIME SLIP", Palette::button, 26.0f);
    ui::onTap(open, host::bind(slip, &ResultsSlip::ShowSlip));
    buildSlipPage(h, slip);
    h.createObject("WinFanfare").addComponent<WinFanfare>().slip = &slip;

    host::Button& back = ui::button(h, "ReturnToMap", nullptr, ui::kBottom, {0, 56}, {320, 84}, "CONTINUE",
                                    Palette::accent, 32.0f);
    ui::onTap(back, host::bind(results, &Results::ReturnToMap));

    // The race again, and its telemetry: either side of CONTINUE.
    const bool mph = PlayerSettings::read(h.profile(), PlayerSettings::speedUnits) == PlayerSettings::kMph;
    host::Button& watch = ui::button(h, "WatchReplay", nullptr, ui::kBottom, {-350, 56}, {300, 84},
                                     "Watch replay", Palette::button, 28.0f);
    host::Button& telemetry = ui::button(h, "ShowTelemetry", nullptr, ui::kBottom, {350, 56}, {300, 84},
                                         "TELEMETRY", Palette::button, 28.0f);
    // Keeps the race among the replays (and as the best run of its car and distance); a
    // new best run is the player's, so it is named in the player's column.
    ReplayKeeper& keeper = h.createObject("ReplayKeeper").addComponent<ReplayKeeper>();
    keeper.bestText =
        &ui::label(h, "NewBestRun", &card, ui::kTop, {kPlayerX, -200}, {236, 32}, "", 24.0f, Palette::good);
    ReplayViewer& viewer = h.createObject("ReplayViewer").addComponent<ReplayViewer>();
    viewer.mph = mph;
    viewer.cameras = replayCameraRows();
    viewer.buildStage = &replayStage;
    viewer.playerPaints = paintMaterials();
    viewer.rivalPaints = rivalPaintMaterials();
    viewer.watchButton = &watch;
    host::GameObject* shownWithResults[] = {&card, slip.slipPage.get(), &back.gameObject(),
                                            &watch.gameObject(), &telemetry.gameObject()};
    for (host::GameObject* o : shownWithResults) viewer.hideWhileWatching.emplace_back(o);
    ui::onTap(watch, host::bind(viewer, &ReplayViewer::Watch));
    buildReplayHud(h, viewer);

    TelemetryView& tv = h.createObject("TelemetryView").addComponent<TelemetryView>();
    tv.mph = mph;
    tv.openButton = &telemetry;
    host::GameObject& overlay =
        h.createUiObject("TelemetryOverlay", nullptr, ui::kCenter, {0, 40}, {1180, 600});
    tv.overlay = &overlay;
    host::GameObject& plot = h.createUiObject("TelemetryChart", &overlay, ui::kCenter, {0, 0}, {1180, 600});
    plot.addComponent<host::Image>().color = host::Color::rgba8(0, 0, 0, 0); // catches taps under the chart
    tv.panel = &plot.addComponent<ChartPanel>();
    host::Button& closeChart = ui::button(h, "CloseTelemetry", &overlay, ui::kBottom, {0, -44}, {320, 84},
                                          "RESULTS", Palette::accent, 32.0f);
    ui::onTap(closeChart, host::bind(tv, &TelemetryView::Close));
    for (host::GameObject* o : shownWithResults) tv.hideWhileOpen.emplace_back(o);
    ui::onTap(telemetry, host::bind(tv, &TelemetryView::Open));
}

void registerResultsScreen(host::Host& h) {
    h.registerScreen("RaceResults", withSaveNotice(buildResultsScreen));
}

} // namespace content
