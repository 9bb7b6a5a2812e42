// The menu screens as content: what each carries, the names the game and the scripts
// rely on, and a layout that fits phones from 16:9 to 21:9 in landscape.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "career/CarDealer.h"
#include "career/GiftScript.h"
#include "career/PlayerStats.h"
#include "career/ShowUpgradeCost.h"
#include "career/TuneGears.h"
#include "career/VehicleTuning.h"
#include "content/CarLooks.h"
#include "content/CarTemplates.h"
#include "content/Icons.h"
#include "content/Logos.h"
#include "content/MenuScreens.h"
#include "data/CarTable.h"
#include "host/Host.h"
#include "menus/CameraRotate.h"
#include "menus/Customization.h"
#include "menus/InstantitiatePlayer.h"
#include "menus/LevelMenu.h"
#include "menus/MapNotices.h"
#include "menus/MusicScript.h"
#include "menus/OwnedCars.h"
#include "menus/RotateCar.h"
#include "menus/StoryBoard.h"
#include "menus/VehicleList.h"
#include "state/CrossScreen.h"
#include "vehicle/Car.h"

using host::Host;

namespace {

const char* const kMenus[] = {"Map", "Garage", "CarDealer", "Upgrades", "Customization", "Tuning"};
/// The menus and the screens reached from them that carry no stats panel.
const char* const kAllMenus[] = {"Map",           "Garage", "CarDealer", "Upgrades",
                                 "Customization", "Tuning", "Settings"};

struct Menus : ::testing::Test {
    Host h;
    void SetUp() override {
        // The screens' shared state outlives a test's host: start each from a fresh run.
        CrossScreen::reset();
        content::registerCarTemplates(h);
        content::registerMenuScreens(h);
    }
    void open(const char* screen) {
        h.loadScreen(screen);
        h.stepOnce();
    }
    template <class T> size_t count() const { return h.componentsOf<T>().size(); }
};

TEST_F(Menus, EveryScreenCarriesItsComponents) {
    for (const char* s : kMenus) {
        open(s);
        EXPECT_EQ(count<LevelMenu>(), 1u) << s;
        EXPECT_EQ(count<PlayerStats>(), 1u) << s;
        EXPECT_EQ(h.findAllWithTag("Music").size(), 1u) << s;
        EXPECT_EQ(h.findAllWithTag("Logo").size(), 1u) << s;
        ASSERT_NE(h.mainCamera(), nullptr) << s;
        EXPECT_EQ(count<InstantitiatePlayer>(), std::string(s) == "CarDealer" ? 0u : 1u) << s;
        bool showroom = std::string(s) != "Map" && std::string(s) != "CarDealer";
        EXPECT_EQ(count<OwnedCars>(), showroom ? 1u : 0u) << s;
        EXPECT_EQ(count<Customization>(), showroom ? 1u : 0u) << s << ": the car wears its paint and rims";
    }
    open("Map");
    EXPECT_EQ(count<GiftScript>(), 1u);
    open("CarDealer");
    EXPECT_EQ(count<CarDealer>(), 1u);
    EXPECT_EQ(count<VehicleList>(), 1u);
    open("Upgrades");
    EXPECT_EQ(count<VehicleTuning>(), 1u);
    EXPECT_EQ(count<ShowUpgradeCost>(), 1u);
    open("Tuning");
    EXPECT_EQ(count<TuneGears>(), 1u);
    open("Customization");
    EXPECT_EQ(count<Customization>(), 1u);
    EXPECT_EQ(count<RotateCar>(), 1u);
    open("Garage");
    EXPECT_EQ(count<OwnedCars>(), 1u);
    EXPECT_EQ(count<CameraRotate>(), 1u);
}

TEST_F(Menus, EveryShowroomShowsTheCarInItsStoredPaintAndRims) {
    h.profile().writeInt("carNumber", 3);
    h.profile().writeInt("carColor3", 1); // red
    h.profile().writeInt("carWheel3", 4);
    for (const char* s : {"Garage", "Upgrades", "Customization", "Tuning"}) {
        open(s);
        host::GameObject* shown = h.findWithTag("Player");
        ASSERT_NE(shown, nullptr) << s;
        Car* car = shown->getComponent<Car>();
        ASSERT_NE(car, nullptr);
        ASSERT_FALSE(car->bodyMesh.empty());
        for (auto& body : car->bodyMesh)
            for (auto& m : body->materials) EXPECT_EQ(m->name, "paintRed") << s;
        auto* holder = car->wheelMeshLF->gameObject().getComponent<host::MeshHolder>();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->mesh, content::wheelMesh(4)) << s;
    }
}

// The shop's rows are built from the part table; scripts address them by these names.
TEST_F(Menus, EachUpgradeButtonRaisesItsPartAndItsTextsFollow) {
    struct Case {
        const char* button;
        const char* levelText;
        const char* costText;
        const char* key;
        const char* price; // of the second step, on the E30 (base level 1)
    } cases[] = {
        {"TuneEngine", "EngineLevel", "EngineUpgradeCost", "engineLevel3", "$1300"},
        {"TuneTransmission", "TransmissionLevel", "TransmissionUpgradeCost", "transmissionLevel3", "$900"},
        {"TuneDifferential", "DifferentialLevel", "DifferentialUpgradeCost", "differentialLevel3", "$900"},
        {"TuneBody", "BodyLevel", "BodyUpgradeCost", "bodyLevel3", "$700"},
        {"TuneGrip", "GripLevel", "GripUpgradeCost", "gripLevel3", "$700"},
    };
    h.profile().writeInt("carNumber", 3);
    h.profile().writeInt("money", 100000);
    open("Upgrades");
    for (const Case& c : cases) {
        host::GameObject* o = h.find(c.button);
        ASSERT_NE(o, nullptr) << c.button;
        auto* b = o->getComponent<host::Button>();
        h.invoke([b] {
            b->press();
            b->release(true);
        });
        h.stepOnce();
        EXPECT_EQ(h.profile().readInt(c.key, -1), 1) << c.button;
        ASSERT_NE(h.find(c.levelText), nullptr) << c.levelText;
        ASSERT_NE(h.find(c.costText), nullptr) << c.costText;
        h.stepOnce(); // the panel may show the shop's prices of the frame before
        EXPECT_EQ(h.find(c.levelText)->getComponent<host::Text>()->text, "Current Level 1") << c.button;
        EXPECT_EQ(h.find(c.costText)->getComponent<host::Text>()->text, c.price) << c.button;
    }
}

TEST_F(Menus, TheMusicObjectIsMadeOnceAndKept) {
    open("Map");
    host::GameObject* music = h.findWithTag("Music");
    ASSERT_NE(music, nullptr);
    auto* source = music->getComponent<host::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying()) << "the map starts it";
    // A real track (sound_tests measure it), made by the audio backend from its cue.
    EXPECT_EQ(source->cue, "Music");
    EXPECT_EQ(source->group, host::AudioGroup::Music);
    EXPECT_TRUE(source->loop);
    for (const char* s : kMenus) {
        open(s);
        EXPECT_EQ(h.findWithTag("Music"), music) << s;
    }
    open("Map");
    EXPECT_EQ(source->playCount(), 1u) << "never restarted by a menu";
}

TEST_F(Menus, NamesAreUniqueWithinAScreenAndEveryButtonDoesSomething) {
    for (const char* s : kAllMenus) {
        open(s);
        std::map<std::string, int> names;
        for (host::GameObject* o : h.sceneObjects())
            if (o->getComponent<host::Button>() || o->getComponent<host::Text>()) ++names[o->name];
        for (auto& [name, n] : names) EXPECT_EQ(n, 1) << s << ": " << name;
        for (host::Button* b : h.componentsOf<host::Button>())
            EXPECT_FALSE(b->onClick.empty() && b->onPress.empty()) << s << ": " << b->gameObject().name;
    }
}

TEST_F(Menus, EveryMenuLeadsToEveryOther) {
    const std::map<std::string, std::string> buttons = {
        {"Map", "GoToMap"},           {"Garage", "GoToMenuGarage"},           {"CarDealer", "GoToDealer"},
        {"Upgrades", "GoToUpgrades"}, {"Customization", "GoToCustomization"}, {"Tuning", "GoToTuning"},
    };
    for (const char* from : kAllMenus)
        for (auto& [to, name] : buttons) {
            if (to == from) continue;
            open(from);
            host::GameObject* o = h.find(name);
            ASSERT_NE(o, nullptr) << from << " lacks " << name;
            auto* b = o->getComponent<host::Button>();
            h.invoke([b] {
                b->press();
                b->release(true);
            });
            EXPECT_EQ(h.activeScreen(), to) << "from " << from;
        }
}

// Phones in landscape: every button lies inside the canvas and no two overlap.
TEST_F(Menus, ButtonsFitAndDoNotOverlapFromSixteenByNineToTwentyOneByNine) {
    const std::pair<int, int> sizes[] = {{1280, 720}, {2340, 1080}, {2520, 1080}};
    for (auto [w, hgt] : sizes) {
        h.setScreenSize(w, hgt);
        for (const char* s : kAllMenus) {
            open(s);
            h.layoutUi();
            std::vector<host::GameObject*> shown;
            for (host::Button* b : h.componentsOf<host::Button>())
                if (b->gameObject().activeInHierarchy()) shown.push_back(&b->gameObject());
            EXPECT_GE(shown.size(), 7u) << s; // navigation alone has five
            const float cw = h.screen().uiWidth(), ch = h.screen().uiHeight();
            for (size_t a = 0; a < shown.size(); ++a) {
                auto* ra = shown[a]->getComponent<host::UiRect>();
                host::Vec2 lo = ra->worldMin(), hi = ra->worldMax();
                EXPECT_TRUE(lo.x >= 0 && lo.y >= 0 && hi.x <= cw && hi.y <= ch)
                    << s << " " << w << "x" << hgt << ": " << shown[a]->name << " leaves the screen";
                for (size_t b = a + 1; b < shown.size(); ++b) {
                    auto* rb = shown[b]->getComponent<host::UiRect>();
                    host::Vec2 lo2 = rb->worldMin(), hi2 = rb->worldMax();
                    bool overlap = lo.x < hi2.x && lo2.x < hi.x && lo.y < hi2.y && lo2.y < hi.y;
                    EXPECT_FALSE(overlap)
                        << s << " " << w << "x" << hgt << ": " << shown[a]->name << " and " << shown[b]->name;
                }
            }
        }
    }
}

// The showrooms with a chart: the stats panel, the side panel, the chart and the button
// that swaps it for the car each keep to their own part of the screen, so none hides
// what another says.
TEST_F(Menus, TheShowroomChartsLeaveTheOtherPanelsUncovered) {
    struct Case {
        const char* screen;
        std::vector<const char*> parts;
    } cases[] = {{"Upgrades", {"StatsPanel", "UpgradePanel", "Dyno", "DynoToggle"}},
                 {"Tuning", {"StatsPanel", "GearingPanel", "GearingChart", "GearingChartToggle"}}};
    const std::pair<int, int> sizes[] = {{1280, 720}, {1688, 780}, {2520, 1080}};
    for (auto [w, hgt] : sizes) {
        h.setScreenSize(w, hgt);
        for (const Case& c : cases) {
            open(c.screen);
            h.layoutUi();
            for (size_t a = 0; a < c.parts.size(); ++a)
                for (size_t b = a + 1; b < c.parts.size(); ++b) {
                    host::GameObject* oa = h.find(c.parts[a]);
                    host::GameObject* ob = h.find(c.parts[b]);
                    ASSERT_TRUE(oa && ob) << c.parts[a] << " " << c.parts[b];
                    auto* ra = oa->getComponent<host::UiRect>();
                    auto* rb = ob->getComponent<host::UiRect>();
                    const host::Vec2 lo = ra->worldMin(), hi = ra->worldMax();
                    const host::Vec2 lo2 = rb->worldMin(), hi2 = rb->worldMax();
                    EXPECT_FALSE(lo.x < hi2.x && lo2.x < hi.x && lo.y < hi2.y && lo2.y < hi.y)
                        << c.screen << " " << w << "x" << hgt << ": " << c.parts[a] << " and " << c.parts[b];
                }
        }
    }
}

} // namespace

namespace {

bool shown(Host& h, const char* name) {
    host::GameObject* o = h.find(name);
    return o && o->activeInHierarchy();
}

std::string textOf(Host& h, const char* name) {
    host::GameObject* o = h.find(name);
    host::Text* t = o ? o->getComponent<host::Text>() : nullptr;
    return t ? t->text : "<none>";
}

void tapButton(Host& h, const char* name) {
    host::GameObject* o = h.find(name);
    ASSERT_NE(o, nullptr) << name;
    auto* b = o->getComponent<host::Button>();
    h.invoke([b] {
        b->press();
        b->release(true);
    });
    h.stepOnce();
}

} // namespace

// The map tells beaten, locked and open story events apart, names whom each races and
// for what; a car of another tier finds every event locked.
TEST_F(Menus, TheMapShowsBeatenLockedAndOpenEvents) {
    h.profile().writeInt("carNumber", 3);
    h.profile().writeFloat("playerCarLevelFloored", 1.0f);
    h.profile().writeInt("opponent1Beaten", 1);
    h.profile().writeInt("opponent3Beaten", 1);
    open("Map");
    h.stepOnce();
    struct Case {
        const char* event;
        const char* state;
        bool tick, lock;
    } cases[] = {
        {"GoToStoryE1", "BEATEN", true, false}, {"GoToStoryE2", "RACE", false, false},
        {"GoToStoryE3", "BEATEN", true, false}, {"GoToStoryE4", "RACE", false, false},
        {"GoToStoryE5", "LOCKED", false, true}, // the boss waits for all four
    };
    for (const Case& c : cases) {
        const std::string e = c.event;
        EXPECT_EQ(textOf(h, (e + "State").c_str()), c.state) << e;
        EXPECT_EQ(shown(h, (e + "Tick").c_str()), c.tick) << e;
        EXPECT_EQ(shown(h, (e + "Lock").c_str()), c.lock) << e;
    }
    EXPECT_EQ(textOf(h, "GoToStoryE1Opponent"), "Ford Crown Victoria");
    EXPECT_EQ(textOf(h, "GoToStoryE3Distance"), "1/2 MILE");
    EXPECT_EQ(textOf(h, "GoToStoryE5Prize"), "$8000");

    // A tier-2 car: the ladder of tier 1 is closed to it.
    h.profile().writeFloat("playerCarLevelFloored", 2.0f);
    open("Map");
    h.stepOnce();
    EXPECT_EQ(textOf(h, "GoToStoryE2State"), "LOCKED");
    EXPECT_TRUE(shown(h, "GoToStoryE2Lock"));
}

// A save from before the dealer rated what it sold holds a car but no tier: the map asks
// for one visit to UPGRADES, and that visit is all it takes for the story races to open.
TEST_F(Menus, AnUnratedCarIsRatedByTheVisitTheMapAsksFor) {
    host::ProfileValues old;
    old["firstStart"] = {host::ProfileValue::Type::Int, 1, 0.0f};
    old["money"] = {host::ProfileValue::Type::Int, 500, 0.0f};
    old["carNumber"] = {host::ProfileValue::Type::Int, 6, 0.0f};
    old["engineLevel6"] = {host::ProfileValue::Type::Int, 3, 0.0f};
    ASSERT_EQ(h.profile().replaceProfile(old), "");
    LevelMenu::carRank = 1;
    open("Map");
    EXPECT_NE(MapNotices::Notice(h.profile()).find("Open UPGRADES once"), std::string::npos);
    tapButton(h, "GoToUpgrades");
    ASSERT_EQ(h.activeScreen(), "Upgrades");
    h.stepOnce();
    EXPECT_EQ(h.profile().readFloat("playerCarLevelFloored", -1.0f), 1.0f);
    EXPECT_EQ(h.profile().readFloat("playerCarLevel", -1.0f), 1.09375f);
    EXPECT_EQ(h.profile().readInt("money", 0), 500);
    open("Map");
    EXPECT_EQ(MapNotices::Notice(h.profile()), "");
    EXPECT_EQ(textOf(h, "GoToStoryE1State"), "RACE");
}

// The stats panel's rows share one left edge, whatever the car: the badge (at its
// brand's proportions, the widest twice as wide as high) and the name after it, or the
// name alone where no badge shows; nothing it draws leaves the panel, at any width. The
// first screen of a run shows the badge too, though its car is placed after the panel.
TEST_F(Menus, TheStatsPanelRowsStartAtItsLeftEdgeAndStayInside) {
    content::registerLogoPictures(h);
    struct Case {
        const char* screen;
        int carNumber; // -1: none stored
        bool badge;
        const char* name;
    };
    const Case cases[] = {
        {"Map", -1, false, "No car yet"},           {"Garage", 3, true, "BMW E30"},
        {"Garage", 8, true, "Bugatti Chiron"},      {"Garage", 16, true, "Ford Gran Torino"},
        {"Garage", 14, true, "Ford Mustang GT350"},
    };
    const std::pair<int, int> sizes[] = {{1280, 720}, {1688, 780}, {2520, 1080}};
    for (auto [w, hgt] : sizes) {
        h.setScreenSize(w, hgt);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.screen) + " car " + std::to_string(c.carNumber) + " at " +
                         std::to_string(w) + "x" + std::to_string(hgt));
            host::ProfileValues values;
            values["firstStart"] = {host::ProfileValue::Type::Int, 1, 0.0f};
            if (c.carNumber != -1) values["carNumber"] = {host::ProfileValue::Type::Int, c.carNumber, 0.0f};
            ASSERT_EQ(h.profile().replaceProfile(values), "");
            InstantitiatePlayer::carBrand.clear(); // a fresh run: no car placed before
            open(c.screen);
            h.stepOnce();
            h.layoutUi();
            host::GameObject* panel = h.find("StatsPanel");
            ASSERT_NE(panel, nullptr);
            const auto* pr = panel->getComponent<host::UiRect>();
            const host::Vec2 plo = pr->worldMin(), phi = pr->worldMax();
            auto box = [&](const char* name, host::Vec2& lo, host::Vec2& hi) {
                host::GameObject* o = h.find(name);
                ASSERT_NE(o, nullptr) << name;
                const auto* r = o->getComponent<host::UiRect>();
                lo = r->worldMin();
                hi = r->worldMax();
                EXPECT_TRUE(lo.x >= plo.x - 0.5f && hi.x <= phi.x + 0.5f && lo.y >= plo.y - 0.5f &&
                            hi.y <= phi.y + 0.5f)
                    << name << " leaves the panel";
            };
            host::Vec2 lo, hi, nameLo, nameHi, coinLo, coinHi, tierLo, tierHi;
            box("currentCarName", nameLo, nameHi);
            box("CoinRim", coinLo, coinHi);
            box("tierWords", tierLo, tierHi);
            for (const char* part : {"moneyText", "TokenGem", "tokensWords", "carLevelTrack"})
                box(part, lo, hi);
            EXPECT_EQ(textOf(h, "currentCarName"), c.name);
            EXPECT_NEAR(coinLo.x, tierLo.x, 0.5f);
            const auto* logo = h.find("CarLogo")->getComponent<host::Image>();
            const bool badge = logo->picture && logo->color.a > 0.01f;
            EXPECT_EQ(badge, c.badge);
            if (badge) {
                box("CarLogo", lo, hi);
                EXPECT_NEAR(lo.x, coinLo.x, 0.5f);
                EXPECT_GE(nameLo.x, hi.x); // the name follows the badge
                EXPECT_LE(nameLo.x, hi.x + 20.0f);
            } else {
                EXPECT_NEAR(nameLo.x, coinLo.x, 0.5f);
            }
        }
    }
}

// Each story card shows its opponent's car from the side in the opponent's paint: a
// picture of every template, its paintwork white so the card's colour paints it.
TEST_F(Menus, TheStoryCardsShowTheOpponentsCarInItsPaint) {
    content::registerIconPictures(h);
    h.profile().writeFloat("playerCarLevelFloored", 1.0f);
    open("Map");
    h.stepOnce();
    for (int event = 1; event <= 5; ++event) {
        const std::string name = "GoToStoryE" + std::to_string(event) + "Paint";
        host::GameObject* o = h.find(name);
        ASSERT_NE(o, nullptr) << name;
        const host::Image* image = o->getComponent<host::Image>();
        ASSERT_TRUE(image->picture) << name;
        EXPECT_EQ(image->picture->name, CarTable::sidePictureName(StoryBoard::OpponentTemplate(1, event)));
    }
    for (const content::CarPhysicsRow& row : content::carPhysicsTable()) {
        SCOPED_TRACE(row.templateName);
        const auto pic = h.loadPicture(CarTable::sidePictureName(row.templateName));
        ASSERT_TRUE(pic);
        size_t opaque = 0, white = 0;
        for (size_t i = 0; i + 3 < pic->rgba.size(); i += 4)
            if (pic->rgba[i + 3] == 255) {
                ++opaque;
                white += pic->rgba[i] > 230 && pic->rgba[i + 1] > 230 && pic->rgba[i + 2] > 230;
            }
        const size_t pixels = pic->rgba.size() / 4;
        EXPECT_GT(opaque, pixels / 4) << "a car, not a speck";
        EXPECT_LT(opaque, pixels * 3 / 4) << "a car, not a block";
        EXPECT_GT(white, opaque / 4) << "paintwork to take the paint";
        EXPECT_EQ(pic->rgba[3], 0) << "transparent around the car";
    }
}

// Paint, rims and gearing mark the current car's choice, and the mark follows a tap.
TEST_F(Menus, TheShopsMarkTheCurrentChoice) {
    content::registerIconPictures(h); // the rims' pictures, as the game registers them
    h.profile().writeInt("carNumber", 3);
    open("Customization");
    h.stepOnce();
    EXPECT_TRUE(shown(h, "SetBlueMaterialMark")) << "a car never painted is blue";
    EXPECT_EQ(textOf(h, "rimName"), "OWN WHEELS");
    tapButton(h, "SetRedMaterial");
    tapButton(h, "SetRim4");
    for (const char* paint : {"SetBlueMaterialMark", "SetWhiteMaterialMark", "SetOrangeMaterialMark"})
        EXPECT_FALSE(shown(h, paint)) << paint;
    EXPECT_TRUE(shown(h, "SetRedMaterialMark"));
    EXPECT_TRUE(shown(h, "SetRim4Mark"));
    EXPECT_FALSE(shown(h, "SetRim1Mark"));
    EXPECT_EQ(textOf(h, "paintName"), "RED");
    EXPECT_EQ(textOf(h, "rimName"), "RIM 4");
    // Every rim has its picture.
    for (int k = 1; k <= 9; ++k) {
        host::GameObject* o = h.find("SetRim" + std::to_string(k) + "Picture");
        ASSERT_NE(o, nullptr) << k;
        auto* image = o->getComponent<host::Image>();
        ASSERT_TRUE(image && image->picture) << k;
        EXPECT_GT(image->picture->width, 0) << k;
    }

    open("Tuning");
    h.stepOnce();
    EXPECT_TRUE(shown(h, "TuneGearingSpecs2Mark")) << "a car never given a preset shows the medium range";
    tapButton(h, "TuneGearingSpecs3");
    EXPECT_TRUE(shown(h, "TuneGearingSpecs3Mark"));
    EXPECT_FALSE(shown(h, "TuneGearingSpecs2Mark"));
    EXPECT_NE(textOf(h, "TuneGearingSpecs3Note").find("25%"), std::string::npos) << "from the ratios' table";
}
