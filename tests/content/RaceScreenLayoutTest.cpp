// The race and results screens as built: the order of components the race set-up
// relies on, and every object the components and tools address by name.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/CarLooks.h"
#include "content/Paints.h"
#include "race/RaceScreenFixture.h"

namespace {

class RaceScreenLayout : public ::testing::Test, public RaceScreenFixture {
protected:
    /// Creation index of the first component of type T, or -1.
    template <class T> int indexOf() {
        std::vector<host::Component*> all = h.componentsOf<host::Component>();
        for (size_t i = 0; i < all.size(); ++i)
            if (dynamic_cast<T*>(all[i])) return int(i);
        return -1;
    }
    template <class Level, class Opponent> void expectOrder() {
        const int player = indexOf<InstantitiatePlayer>();
        const int opponent = indexOf<Opponent>();
        const int level = indexOf<Level>();
        const int cluster = indexOf<Cluster>();
        const int needle = indexOf<ShowVelocity>();
        const int car = indexOf<Car>();
        ASSERT_GE(player, 0);
        // Placements first (they clone the cars in onCreate), then the race component,
        // then the cluster; the cloned cars come after every screen component.
        EXPECT_LT(player, opponent);
        EXPECT_LT(opponent, level);
        EXPECT_LT(level, cluster);
        EXPECT_LT(level, needle);
        EXPECT_GT(car, cluster);
    }
};

TEST_F(RaceScreenLayout, CasualScreenCreatesPlacementsThenRaceThenCluster) {
    h.loadScreen("CasualRace");
    expectOrder<RaceLevel, InstantitiateOpponent>();
    // And so the set-up meets what it needs: after one frame the cluster has the cars.
    frame();
    Cluster* c = component<Cluster>(content::raceNames::cluster);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->car.get(), RaceLevel::playerCar.get());
    EXPECT_EQ(c->opponentCar.get(), RaceLevel::opponentCar.get());
    EXPECT_EQ(int(c->bars.size()), 4);
}

TEST_F(RaceScreenLayout, StoryScreenCreatesPlacementsThenRaceThenCluster) {
    LevelMenu::storyDifficulty = 1;
    h.loadScreen("StoryRace");
    expectOrder<RaceLevelStory, InstantitiateOpponentStory>();
    // The set-up ran in onCreate after both placements: the cars were there.
    EXPECT_NE(RaceLevelStory::playerCar.get(), nullptr);
    EXPECT_NE(RaceLevelStory::opponentCar.get(), nullptr);
    frame();
    EXPECT_EQ(component<Cluster>(content::raceNames::cluster)->car.get(), RaceLevelStory::playerCar.get());
}

// Every object the components refer to, by the name tools and tests use, once per screen.
TEST_F(RaceScreenLayout, RaceScreensCarryEveryNamedObject) {
    for (const char* screen : {"CasualRace", "StoryRace"}) {
        SCOPED_TRACE(screen);
        h.loadScreen(screen);
        frame();
        for (const char* b :
             {"PlayerPressGas", "PlayerPressShiftUp", "PlayerPressShiftDown", "End", "GoToMap"})
            EXPECT_NE(button(b), nullptr) << b;
        for (const char* t : {"displayCountdown", "displayRaceResults", "textRPM", "textSpeed", "textGear",
                              "timeText", "noRaceMessage"})
            EXPECT_NE(text(t), nullptr) << t;
        for (const char* i : {"barSample", "PlayerDot", "OpponentDot", "RedLineDisplay", "GreenLineDisplay"})
            EXPECT_NE(component<host::Image>(i), nullptr) << i;
        EXPECT_NE(component<ShowVelocity>("Needle"), nullptr);
        EXPECT_NE(component<SetFinishVisual>(content::raceNames::finishLine), nullptr);
        EXPECT_EQ(h.find("PlayerPressGas")->tag, "Accelerator");
        EXPECT_NE(h.find("StripCamera"), nullptr);

        std::map<std::string, int> names;
        for (host::GameObject* o : h.sceneObjects())
            if (o->getComponent<host::UiRect>() || (!o->transform().parent() && !o->getComponent<Car>()))
                ++names[o->name];
        for (auto& [name, count] : names) {
            if (name.rfind("bar", 0) == 0) continue; // the bars are the sample's clones
            EXPECT_EQ(count, 1) << name;
        }
    }
}

// The HUD is drawn as UI and a finger at each button's centre reaches that button, on
// a wide phone and on a narrow tablet alike.
TEST_F(RaceScreenLayout, EveryRaceButtonIsUnderAFinger) {
    for (auto size : {std::pair{2340, 1080}, std::pair{1024, 768}}) {
        h.setScreenSize(size.first, size.second);
        h.loadScreen("CasualRace");
        frame();
        for (const char* name : {"PlayerPressGas", "PlayerPressShiftUp", "PlayerPressShiftDown", "End"}) {
            host::Button* b = button(name);
            ASSERT_NE(b, nullptr) << name;
            auto* r = b->gameObject().getComponent<host::UiRect>();
            const host::Vec2 centre = (r->worldMin() + r->worldMax()) * 0.5f;
            EXPECT_GE(r->worldMin().x, 0.0f) << name;
            EXPECT_LE(r->worldMax().x, h.screen().uiWidth()) << name;
            host::GameObject* hit = h.uiHitTest(centre);
            while (hit && !hit->getComponent<host::Button>())
                hit = hit->transform().parent() ? &hit->transform().parent()->gameObject() : nullptr;
            EXPECT_EQ(hit, &b->gameObject()) << name << " at " << size.first << "x" << size.second;
        }
    }
}

// The keys (space, the arrows) hold the race's own buttons, on both race screens.
TEST_F(RaceScreenLayout, TheKeysHoldTheGasAndShiftButtons) {
    const std::pair<host::Action, const char*> keys[] = {{host::Action::Gas, "PlayerPressGas"},
                                                         {host::Action::ShiftUp, "PlayerPressShiftUp"},
                                                         {host::Action::ShiftDown, "PlayerPressShiftDown"}};
    for (const char* screen : {"CasualRace", "StoryRace"}) {
        SCOPED_TRACE(screen);
        if (std::string(screen) == "StoryRace") LevelMenu::storyDifficulty = 1;
        h.loadScreen(screen);
        frame();
        for (auto [action, name] : keys) {
            h.input().actionDown(action);
            frame();
            EXPECT_TRUE(button(name)->pressed()) << name;
            h.input().actionUp(action);
            frame();
            EXPECT_FALSE(button(name)->pressed()) << name;
        }
    }
}

TEST_F(RaceScreenLayout, ResultsScreenCarriesItsTenTextsAndTheReturn) {
    h.loadScreen("RaceResults");
    for (const char* t : {"Player", "Opponent", "Distance", "Money", "Difficulty", "PlayerTimeText",
                          "OpponentTimeText", "PlayerTime100", "OpponentTime100", "PerfectShiftsText"})
        EXPECT_NE(text(t), nullptr) << t;
    EXPECT_NE(button("ReturnToMap"), nullptr);
}

// Each car's values stand under its own column head ("Loser", "Winner"), and what both
// raced between the two, so no value reads as the other car's.
TEST_F(RaceScreenLayout, ResultsValuesStandUnderTheirColumnHeads) {
    h.loadScreen("RaceResults");
    h.layoutUi();
    auto centre = [&](const char* name) {
        host::GameObject* o = h.find(name);
        EXPECT_NE(o, nullptr) << name;
        const auto* r = o ? o->getComponent<host::UiRect>() : nullptr;
        return r ? (r->worldMin().x + r->worldMax().x) * 0.5f : -1.0f;
    };
    const float player = centre("Player"), opponent = centre("Opponent");
    EXPECT_GT(opponent - player, 200.0f);
    for (const char* t :
         {"PlayerCaption", "PlayerTimeText", "PlayerTime100", "PerfectShiftsText", "NewBestRun", "RedLight"})
        EXPECT_NEAR(centre(t), player, 0.5f) << t;
    for (const char* t : {"OpponentCaption", "OpponentTimeText", "OpponentTime100"})
        EXPECT_NEAR(centre(t), opponent, 0.5f) << t;
    for (const char* t : {"Distance", "Difficulty"})
        EXPECT_NEAR(centre(t), (player + opponent) * 0.5f, 0.5f) << t;
}

} // namespace

namespace {

class RaceLooks : public ::testing::Test, public RaceScreenFixture {};

// A car painted and fitted with rims in the paint shop races in them too.
TEST_F(RaceLooks, PlayerCarRacesInItsStoredPaintAndRims) {
    h.profile().writeInt("carColor3", 1);
    h.profile().writeInt("carWheel3", 4);
    for (const char* screen : {"CasualRace", "StoryRace"}) {
        SCOPED_TRACE(screen);
        if (std::string(screen) == "StoryRace") LevelMenu::storyDifficulty = 1;
        h.loadScreen(screen);
        frame();
        Car* car = h.findWithTag("Player")->getComponent<Car>();
        ASSERT_FALSE(car->bodyMesh.empty());
        for (auto& r : car->bodyMesh) EXPECT_EQ(r->materials.at(0), content::paintMaterials()[1]);
        // Rim 4, in the race's detail.
        EXPECT_EQ(car->wheelMeshLF->gameObject().getComponent<host::MeshHolder>()->mesh,
                  content::wheelMesh(4, content::LookDetail::Race));
    }
}

} // namespace
