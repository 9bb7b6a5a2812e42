#include "content/RaceScreens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "career/LoanerNote.h"
#include "content/CarDetail.h"
#include "content/ClusterLooks.h"
#include "content/GameSounds.h"
#include "content/LaunchSmoke.h"
#include "content/MenuKit.h"
#include "content/Paints.h"
#include "content/RaceCamera.h"
#include "content/RivalLook.h"
#include "content/ShiftFeedback.h"
#include "content/SpeedLines.h"
#include "content/StartTreeLooks.h"
#include "content/Strip.h"
#include "content/TimingBoardLooks.h"
#include "content/UiKit.h"
#include "hud/Cluster.h"
#include "hud/ShowVelocity.h"
#include "menus/InstantitiatePlayer.h"
#include "menus/LevelMenu.h"
#include "profile/PlayerSettings.h"
#include "race/InstantitiateOpponent.h"
#include "race/InstantitiateOpponentStory.h"
#include "race/RaceLevel.h"
#include "race/RaceLevelStory.h"
#include "race/SetFinishVisual.h"
#include "replay/GhostFollower.h"

namespace content {

using host::Vec2;
using ui::Palette;

namespace {

/// Pixels across below which a race's car wears its far detail: smaller than that, the
/// race detail's finer curves and wheels are under a pixel apart.
constexpr float kFarCarPixels = 90.0f;

// Keeps its UI rectangle the size of the whole canvas, so the HUD's children anchor to
// the screen's corners whatever the window's shape, also after a resize.
class FitCanvas : public host::ComponentOf<FitCanvas> {
public:
    void onCreate() override { fit(); }
    void onFrame() override { fit(); }

private:
    void fit() {
        auto* rect = gameObject().getComponent<host::UiRect>();
        if (!rect) return;
        const host::Screen& screen = host().screen();
        const Vec2 canvas{screen.uiWidth(), screen.uiHeight()};
        if (rect->size() == canvas) return;
        rect->setSize(canvas);
        host().layoutUi();
    }
};

// Beeps with the countdown's own texts: an amber for "3", "2" and "1", a higher one
// at "GO!", each on the frame its text appears.
class CountdownBeeps : public host::ComponentOf<CountdownBeeps> {
public:
    host::Ref<host::Text> display;
    void remapRefs(const host::CloneMap& map) override { map(display); }
    void onFrame() override {
        const host::Text* t = display.get();
        std::string now = t && t->gameObject().activeInHierarchy() ? t->text : std::string();
        if (now == last_) return;
        if (now == "3" || now == "2" || now == "1") gameSounds::amber(host());
        if (now == "GO!") gameSounds::green(host());
        last_ = now;
    }

private:
    std::string last_;
};

// The air rushing past the player's car, rising with its speed, and a whoosh as each
// car passes the finish line (the opponent's further off).
class RaceAmbience : public host::ComponentOf<RaceAmbience> {
public:
    host::Ref<host::AudioSource> wind;
    void remapRefs(const host::CloneMap& map) override {
        map(wind);
        map(player_);
        map(opponent_);
    }
    void onFrame() override {
        if (!player_) player_ = carTagged("Player");
        if (!opponent_) opponent_ = carTagged("Enemy");
        const Car* p = player_.get();
        const double v = p ? p->GetVelocity() : 0.0; // m/s
        if (host::AudioSource* w = wind.get()) {
            const float rush = float(std::clamp(v / 75.0, 0.0, 1.0));
            w->volume = 0.5f * std::pow(rush, 1.5f);
            w->pitch = 0.75f + 0.6f * rush;
            if (v > 1.0 && !w->isPlaying()) w->play();
            if (v <= 1.0 && w->isPlaying()) w->stop();
        }
        crossed(player_.get(), playerPassed_, 0.9f);
        crossed(opponent_.get(), opponentPassed_, 0.45f);
    }

private:
    host::Ref<Car> carTagged(const char* tag) const {
        host::GameObject* o = host().findWithTag(tag);
        return host::Ref<Car>(o ? o->getComponent<Car>() : nullptr);
    }
    void crossed(const Car* c, bool& passed, float volume) {
        if (!c || passed || c->GetCurrentDistance() < LevelMenu::length) return;
        passed = true;
        gameSounds::whoosh(host(), volume);
    }
    host::Ref<Car> player_, opponent_;
    bool playerPassed_ = false, opponentPassed_ = false;
};

/// The race's sounds besides the cars': the start's beeps (with the texts of
/// `countdown`), the wind, the finish's whoosh, and the crowd murmuring in both stands
/// (heard where the camera passes them).
void addRaceSounds(host::Host& h, const host::Ref<host::Text>& countdown) {
    gameSounds::ensureDirector(h);
    h.createObject("CountdownBeeps").addComponent<CountdownBeeps>().display = countdown;
    host::GameObject& ambience = h.createObject("RaceAmbience");
    host::AudioSource& wind = ambience.addComponent<host::AudioSource>();
    wind.cue = "Wind";
    wind.loop = true;
    ambience.addComponent<RaceAmbience>().wind = &wind;
    struct Stand {
        const char* name;
        host::Vec3 at; ///< the middle of its seats, m
    };
    const Stand stands[] = {{"CrowdAtStart", {-22.4f, 3.0f, -30.0f}},
                            {"CrowdBeforeFinish", {1.4f, 3.0f, -340.0f}}};
    for (const Stand& s : stands) {
        host::GameObject& crowd = h.createObject(s.name);
        crowd.transform().setPosition(s.at);
        host::AudioSource& murmur = crowd.addComponent<host::AudioSource>();
        murmur.cue = "Crowd";
        murmur.loop = true;
        murmur.spatial = true;
        murmur.volume = 1.0f;
        murmur.play();
    }
}

// Keeps each drawn progress dot at its cluster dot's place, held at the finish mark
// (1000 units) once the car has run past the line.
class ProgressMarks : public host::ComponentOf<ProgressMarks> {
public:
    struct Pair {
        host::Ref<host::Image> source;     ///< the cluster's dot
        host::Ref<host::GameObject> shown; ///< the dot drawn
    };
    std::vector<Pair> pairs;
    void remapRefs(const host::CloneMap& map) override {
        for (Pair& p : pairs) {
            map(p.source);
            map(p.shown);
        }
    }
    void onFrame() override {
        for (Pair& p : pairs) {
            const host::Image* source = p.source.get();
            host::GameObject* shown = p.shown.get();
            if (!source || !shown) continue;
            const float x = std::clamp(source->gameObject().transform().localPosition().x, 0.0f, 1000.0f);
            if (shown->transform().localPosition().x == x) continue;
            shown->transform().setLocalPosition({x, 0.0f, 0.0f});
            if (auto* r = shown->getComponent<host::UiRect>()) r->syncFromTransform();
        }
    }
};

/// The start tree of the race component's countdown and race, once they are built.
template <class Level> TreeSource treeSource(Level& level) {
    return {&level, [](const host::Component& c) {
                const Level& l = static_cast<const Level&>(c);
                return l.race && l.countdown ? TreeLights::Of(*l.countdown, *l.race) : TreeLights{};
            }};
}

/// The slip of the race component's race, once it is built.
template <class Level> const RaceSlip* raceSlipOf(const host::Component& c) {
    const Level& l = static_cast<const Level&>(c);
    return l.race ? &l.race->slip : nullptr;
}

/// The director of the player's car camera and the camera standing at the finish line.
RaceCamera& buildRaceCamera(host::Host& h, float raceLength) {
    host::GameObject& director = h.createObject("RaceCamera");
    RaceCamera& camera = director.addComponent<RaceCamera>();
    camera.raceLength = raceLength;
    host::GameObject& finish = h.createObject("FinishCamera");
    host::Camera& c = finish.addComponent<host::Camera>();
    c.depth = 2.0f; // over the car camera while it is on
    c.clouds = true;
    c.enabled = false;
    camera.finishCamera = &c;
    return camera;
}

/// What the HUD fills in and calls of either race component: its references (named as
/// the component's), its start tree and its button relays. One HUD builder serves both
/// screens instead of a copy for each.
struct HudLinks {
    host::Ref<host::GameObject>& hud;
    host::Ref<PlayerCarDisplay>& cluster;
    host::Ref<host::Text>& displayCountdown;
    host::Ref<host::Text>& displayRaceResults;
    host::Ref<host::GameObject>& noRacePanel;
    host::Ref<host::Text>& noRaceMessage;
    TreeSource tree;
    host::Callback<void()> pressGas, releaseGas, pressShiftUp, releaseShiftUp, pressShiftDown,
        releaseShiftDown, goToMap;
};

template <class Level> HudLinks hudLinks(Level& level) {
    return {level.hud,
            level.cluster,
            level.displayCountdown,
            level.displayRaceResults,
            level.noRacePanel,
            level.noRaceMessage,
            treeSource(level),
            host::bind(level, &Level::PlayerPressGas),
            host::bind(level, &Level::PlayerReleaseGas),
            host::bind(level, &Level::PlayerPressShiftUp),
            host::bind(level, &Level::PlayerReleaseShiftUp),
            host::bind(level, &Level::PlayerPressShiftDown),
            host::bind(level, &Level::PlayerReleaseShiftDown),
            host::bind(level, &Level::GoToMap)};
}

/// The HUD: instrument cluster, needle, readouts, progress strip, buttons and texts.
/// Fills the race component's references; returns the finish marker's return button.
host::Button& buildHud(host::Host& h, HudLinks& level, RaceCamera& camera) {
    // One UI root over the whole canvas: the HUD is drawn and touched as UI, and hiding
    // this one object hides all of it.
    host::GameObject& hud =
        h.createUiObject("Hud", nullptr, ui::kCenter, {0, 0}, {h.screen().uiWidth(), h.screen().uiHeight()});
    hud.addComponent<FitCanvas>();
    level.hud = &hud;

    // --- Streaks of speed at the sides of the view, under every panel ------------------
    host::GameObject& streaks = h.createUiObject("SpeedLines", &hud, ui::kCenter, {0, 0},
                                                 {h.screen().uiWidth(), h.screen().uiHeight()});
    streaks.addComponent<host::Polyline>();
    streaks.addComponent<SpeedLines>();

    // --- The cluster, bottom centre: the round tachometer with the shift light's LEDs
    // across its top and the speed on its right. It stays clear of the opponent in the
    // chase view (ClusterPlacementTest).
    host::GameObject& panel =
        h.createUiObject(raceNames::clusterPanel, &hud, ui::kBottom, {kClusterDialOffset, 4},
                         {kClusterWidth, kClusterHeight}, {kClusterDialX / kClusterWidth, 0.0f});
    host::GameObject& clusterObject = h.createObject(raceNames::cluster, &hud);
    Cluster& cluster = clusterObject.addComponent<Cluster>();
    level.cluster = &cluster;
    buildCluster(h, hud, panel, cluster);

    // --- The race time, top right ------------------------------------------------------
    host::GameObject& timePanel = ui::panel(h, "TimePanel", &hud, ui::kTopRight, {-172, -52}, {200, 84});
    cluster.timeText = &ui::label(h, "timeText", &timePanel, ui::kCenter, {0, 10}, {190, 50}, "0", 40.0f);
    ui::label(h, "TimeCaption", &timePanel, ui::kCenter, {0, -27}, {190, 22}, "TIME (S)", 16.0f,
              Palette::textDim);

    // --- The finish marker's way back to the map, top left (it waits 3 s before leaving).
    host::Button& end =
        ui::button(h, "End", &hud, ui::kTopLeft, {80, -52}, {120, ui::kTouch}, "MAP", Palette::button, 24.0f);

    // Before the first purchase the race runs with a loaner; say so under the time.
    LoanerNote& loaner = h.createObject("LoanerNote", &hud).addComponent<LoanerNote>();
    loaner.text =
        &ui::label(h, "LoanerCar", &hud, ui::kTopRight, {-172, -112}, {220, 30}, "", 22.0f, Palette::accent);

    // --- Progress strip (top): 1000 units from start to finish, drawn 600 px wide ----
    constexpr float kStripScale = 0.6f;
    ui::panel(h, "ProgressBack", &hud, ui::kTop, {0, -30}, {640, 34}, Palette::panel, 17);
    host::GameObject& track =
        h.createUiObject("ProgressTrack", &hud, ui::kTop, {-300, -30}, {1000, 8}, {0.0f, 0.5f});
    track.addComponent<host::Image>().color = Palette::panelLight;
    track.transform().setLocalScale({kStripScale, kStripScale, 1.0f});
    h.createUiObject("ProgressFinish", &track, ui::kLeft, {1000, 0}, {8, 40})
        .addComponent<host::Image>()
        .color = Palette::text;
    auto dot = [&](std::string name, host::Color c) -> host::Image& {
        host::GameObject& d = h.createUiObject(std::move(name), &track, ui::kLeft, {0, 0}, {40, 40});
        auto& img = d.addComponent<host::Image>();
        img.color = c;
        img.cornerRadius = 20.0f;
        img.raycastTarget = false;
        return img;
    };
    // The cluster moves its dots with the cars, also past the line on the run-out; the
    // dots drawn follow them up to the finish mark and wait there.
    ProgressMarks& marks = h.createObject("ProgressMarks", &hud).addComponent<ProgressMarks>();
    for (auto [design, name, color] : {std::tuple{&cluster.OpponentDot, "OpponentDot", Palette::bad},
                                       std::tuple{&cluster.PlayerDot, "PlayerDot", Palette::good}}) {
        host::Image& source = dot(name, color);
        source.enabled = false;
        *design = &source;
        host::Image& shown = dot(std::string(name) + "Mark", color);
        marks.pairs.push_back({&source, &shown.gameObject()});
    }

    // --- Buttons: shift up and down bottom left, the gas pedal bottom right (short of
    // the corner, where the browser keeps its menu button); the left-handed setting
    // mirrors them (the setting cannot change during a race) -----------------------------
    const bool leftHanded = PlayerSettings::read(h.profile(), PlayerSettings::leftHanded) == 1;
    const Vec2 shiftSide = leftHanded ? ui::kBottomRight : ui::kBottomLeft;
    const Vec2 gasSide = leftHanded ? ui::kBottomLeft : ui::kBottomRight;
    const float mirror = leftHanded ? -1.0f : 1.0f;
    host::Button& up = ui::button(h, "PlayerPressShiftUp", &hud, shiftSide, {140 * mirror, 290}, {220, 170},
                                  "SHIFT UP", Palette::button, 34.0f);
    up.onPress.push_back(std::move(level.pressShiftUp));
    up.pressSound.clear(); // the pedals are heard in the car: the gearbox, the engine
    up.onRelease.push_back(std::move(level.releaseShiftUp));
    host::Button& down = ui::button(h, "PlayerPressShiftDown", &hud, shiftSide, {140 * mirror, 100},
                                    {220, 150}, "SHIFT DOWN", Palette::button, 28.0f);
    down.onPress.push_back(std::move(level.pressShiftDown));
    down.pressSound.clear();
    down.onRelease.push_back(std::move(level.releaseShiftDown));
    host::Button& gas = ui::button(h, "PlayerPressGas", &hud, gasSide, {-160 * mirror, 190}, {200, 340},
                                   "GAS", Palette::accent, 44.0f);
    gas.gameObject().tag = "Accelerator"; // the countdown hides it at "GO!"
    gas.onPress.push_back(std::move(level.pressGas));
    gas.pressSound.clear();
    gas.onRelease.push_back(std::move(level.releaseGas));
    // Every up-shift the gearbox takes is graded on the screen as it is pressed.
    host::GameObject& flash = ui::panel(h, "ShiftFlash", &hud, ui::kCenter, {0, 0}, {4000, 4000},
                                        host::Color::rgba8(255, 255, 255, 0), 0);
    flash.getComponent<host::Image>()->raycastTarget = false;
    flash.getComponent<host::Image>()->enabled = false;
    ShiftFeedback& feedback = h.createObject("ShiftFeedback", &hud).addComponent<ShiftFeedback>();
    feedback.cluster = &cluster;
    feedback.camera = &camera;
    feedback.flash = flash.getComponent<host::Image>();
    feedback.popup = &ui::label(h, "ShiftGrade", &hud, ui::kCenter, {0, -96}, {700, 80}, "", 62.0f);
    up.onPress.push_back(host::bind(feedback, &ShiftFeedback::PlayerPressedShiftUp));

    // The keys hold the same buttons: space the gas, the arrows the shifts.
    gas.action = host::Action::Gas;
    up.action = host::Action::ShiftUp;
    down.action = host::Action::ShiftDown;

    // --- The start tree's copy, under the map button ----------------------------------
    buildHudStartTree(h, hud, {80, -174}, level.tree);

    // --- Countdown and result, big in the middle ---------------------------------------
    level.displayCountdown =
        &ui::label(h, "displayCountdown", &hud, ui::kCenter, {0, 40}, {700, 160}, "", 120.0f);
    level.displayRaceResults = &ui::label(h, "displayRaceResults", &hud, ui::kCenter, {0, 40}, {700, 160}, "",
                                          130.0f, Palette::accent);

    // --- Shown instead of the HUD when a car is missing -------------------------------
    host::GameObject& noRace = ui::panel(h, "NoRacePanel", nullptr, ui::kCenter, {0, 0}, {760, 260});
    level.noRaceMessage =
        &ui::label(h, "noRaceMessage", &noRace, ui::kCenter, {0, 50}, {720, 90}, "", 30.0f, Palette::text);
    host::Button& back =
        ui::button(h, "GoToMap", &noRace, ui::kCenter, {0, -60}, {260, 80}, "BACK TO MAP", Palette::accent);
    ui::onTap(back, std::move(level.goToMap));
    level.noRacePanel = &noRace;
    noRace.setActive(false);
    return end;
}

/// Both race screens, in the order their hooks rely on (see RaceScreens.h).
template <class Level, class OpponentPlacement> void buildRaceScreenLayout(host::Host& h) {
    // 1. The placements: they clone the cars in their onCreate.
    h.createObject(raceNames::playerPlacement).addComponent<InstantitiatePlayer>();
    // The rival wears the colours its table gives it in a finish of its own.
    OpponentPlacement& opponent =
        h.createObject(raceNames::opponentPlacement).addComponent<OpponentPlacement>();
    givePaints(opponent, rivalPaintMaterials());
    // A time trial's ghost, see-through, in the opponent's lane.
    if constexpr (std::is_same_v<OpponentPlacement, InstantitiateOpponent>)
        opponent.materialGhost = ghostMaterial();

    // 2. The race component, after the placements; a time trial's ghost follows the race's steps.
    Level& level = h.createObject(raceNames::raceComponent).addComponent<Level>();
    if constexpr (std::is_same_v<Level, RaceLevel>)
        h.createObject("GhostFollower").addComponent<GhostFollower>();

    // 3. The camera director (it finds the player's car when it first runs), then the
    // HUD with the cluster and the needle, after the race component.
    RaceCamera& camera = buildRaceCamera(h, static_cast<float>(LevelMenu::length));
    HudLinks links = hudLinks(level);
    host::Button& end = buildHud(h, links, camera);

    // 4. The finish marker and its return button, then the looks: its band and gantry, the strip.
    host::GameObject& finishLine = h.createObject(raceNames::finishLine);
    SetFinishVisual& finish = finishLine.addComponent<SetFinishVisual>();
    ui::onTap(end, host::bind(finish, &SetFinishVisual::End));
    addFinishLooks(h, finishLine);
    buildStrip(h, static_cast<float>(LevelMenu::length));
    buildStartTree(h, treeSource(level));
    buildTimingBoards(h, static_cast<float>(LevelMenu::length), level, &raceSlipOf<Level>);

    // 5. Both cars at race detail; the player's car races in its stored paint and rims;
    // the rival is told apart.
    addCarDetail(h, LookDetail::Race).farBelowPixels = kFarCarPixels;
    addCustomization(h, LookDetail::Race);
    addRivalLook(h);

    // The tyres smoke as each car moves off.
    h.createObject("LaunchSmoke").addComponent<LaunchSmoke>();

    // 6. The sounds around the race.
    addRaceSounds(h, level.displayCountdown);
}

} // namespace

void buildCasualRace(host::Host& h) {
    buildRaceScreenLayout<RaceLevel, InstantitiateOpponent>(h);
}

void buildStoryRace(host::Host& h) {
    buildRaceScreenLayout<RaceLevelStory, InstantitiateOpponentStory>(h);
}

void registerRaceScreens(host::Host& h) {
    h.registerScreen("CasualRace", withSaveNotice(buildCasualRace, NoticePlace::Bottom));
    h.registerScreen("StoryRace", withSaveNotice(buildStoryRace, NoticePlace::Bottom));
}

} // namespace content
