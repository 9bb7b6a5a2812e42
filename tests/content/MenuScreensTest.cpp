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
#include "content/MenuScreens.h"
#include "host/Host.h"
#include "menus/CameraRotate.h"
#include "menus/Customization.h"
#include "menus/InstantitiatePlayer.h"
#include "menus/LevelMenu.h"
#include "menus/MusicScript.h"
#include "menus/OwnedCars.h"
#include "menus/RotateCar.h"
#include "menus/VehicleList.h"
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

} // namespace
