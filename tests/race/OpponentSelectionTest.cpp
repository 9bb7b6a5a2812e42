// Choosing, painting and placing the opponent: the casual bands and draws, the story
// table, and what the placement leaves on the strip.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "content/CarTemplates.h"
#include "host/Host.h"
#include "menus/LevelMenu.h"
#include "race/InstantitiateOpponent.h"
#include "race/InstantitiateOpponentStory.h"
#include "state/CrossScreen.h"
#include "vehicle/Car.h"

namespace {

struct BandCase {
    float level;
    const char* byDraw[4];
};

// Bands without a second draw: the model follows the first draw.
TEST(OpponentBands, ModelFollowsTheDrawWithinTheBand) {
    const BandCase cases[] = {
        {0.0f, {"Ford_gran_torino_1974", "Ford_crown_victoria_lx_1998", "Nissan_GTR_R32", "BMW_E30"}},
        {1.9375f, {"Ford_gran_torino_1974", "Ford_crown_victoria_lx_1998", "Nissan_GTR_R32", "BMW_E30"}},
        {2.0f, {"shelby_gt500_1967", "Toyota_Supra_Mk4", "Nissan_GTR_R34", "Nissan_GTR_R34"}},
        {2.9375f, {"shelby_gt500_1967", "Toyota_Supra_Mk4", "Nissan_GTR_R34", "Nissan_GTR_R34"}},
        {3.0f, {"Ford_Mustang_GT350", "Ford_Mustang_GT350", "Dodge_Challenger", "Dodge_Challenger"}},
        {5.0f, {"Bugatti_Chiron", "Koenigsegg_Agera_One1", "Bugatti_Chiron", "Koenigsegg_Agera_One1"}},
        {6.9375f, {"Bugatti_Chiron", "Koenigsegg_Agera_One1", "Bugatti_Chiron", "Koenigsegg_Agera_One1"}},
        // Outside what the profile holds: below the table and past it take its ends.
        {-1.0f, {"Ford_gran_torino_1974", "Ford_crown_victoria_lx_1998", "Nissan_GTR_R32", "BMW_E30"}},
        {9.0f, {"Bugatti_Chiron", "Koenigsegg_Agera_One1", "Bugatti_Chiron", "Koenigsegg_Agera_One1"}},
        {std::numeric_limits<float>::quiet_NaN(),
         {"Ford_gran_torino_1974", "Ford_crown_victoria_lx_1998", "Nissan_GTR_R32", "BMW_E30"}},
    };
    host::Random rnd(7);
    for (const BandCase& c : cases)
        for (int d = 0; d < 4; ++d) {
            int draw = d;
            EXPECT_EQ(InstantitiateOpponent::ChooseTemplate(c.level, draw, rnd), c.byDraw[d])
                << "level " << c.level << " draw " << d;
            EXPECT_EQ(draw, d);
        }
}

// From 4 to below 5 a second draw from [0, 5) replaces the first; the five models are
// equally likely whatever the first draw was.
TEST(OpponentBands, SecondDrawBetweenFourAndFive) {
    const char* models[] = {"Aston_Martin_One", "Chevrolet_Corvette_C7", "Nissan_GTR_R35",
                            "Ferrari_458_Italia", "Lamborghini_Aventador_Sport"};
    for (float lvl : {4.0f, 4.5f, 4.9375f}) {
        host::Random rnd(11);
        std::map<std::string, int> seen;
        const int n = 5000;
        for (int i = 0; i < n; ++i) {
            int draw = 0; // the first draw is always 0 here
            std::string name(InstantitiateOpponent::ChooseTemplate(lvl, draw, rnd));
            ASSERT_GE(draw, 0);
            ASSERT_LT(draw, 5);
            EXPECT_EQ(name, models[draw]);
            ++seen[name];
        }
        ASSERT_EQ(seen.size(), 5u);
        for (auto& [name, count] : seen) EXPECT_NEAR(count, n / 5.0, n / 5.0 * 0.15) << name;
    }
}

std::shared_ptr<host::Material> paint(const char* name) {
    auto m = std::make_shared<host::Material>();
    m->name = name;
    return m;
}

template <class Placement> void givePaints(Placement& p) {
    p.materialBlue = paint("PaintBlue");
    p.materialRed = paint("PaintRed");
    p.materialWhite = paint("PaintWhite");
    p.materialGrey = paint("PaintGrey");
    p.materialBlack = paint("PaintBlack");
    p.materialOrange = paint("PaintOrange");
}

void resetStatics() {
    CrossScreen::reset();
}

// The real car templates and two screens holding just an opponent placement each.
class OpponentPlacement : public ::testing::Test {
protected:
    host::Host h;
    OpponentPlacement() {
        resetStatics();
        content::registerCarTemplates(h);
        h.registerScreen("CasualRace", [](host::Host& hh) {
            givePaints(hh.createObject("OpponentPlacement").addComponent<InstantitiateOpponent>());
        });
        h.registerScreen("StoryRace", [](host::Host& hh) {
            givePaints(hh.createObject("OpponentPlacement").addComponent<InstantitiateOpponentStory>());
        });
    }
    ~OpponentPlacement() override { resetStatics(); }

    template <class T> T* component(const std::string& objectName) {
        host::GameObject* o = h.find(objectName);
        return o ? o->getComponent<T>() : nullptr;
    }
    /// The resource name a loaded car template was made from, or "".
    std::string templateNameOf(const Car* templ) {
        for (const content::CarPhysicsRow& row : content::carPhysicsTable())
            if (templ && h.loadTemplate(row.templateName) == &templ->gameObject()) return row.templateName;
        return "";
    }
    // The opponent the casual screen placed, by template name.
    std::string casualOpponent() {
        h.loadScreen("CasualRace");
        return templateNameOf(InstantitiateOpponent::car.get());
    }
};

// A tier-2 car with every upgrade (2.9375): Shelby and Supra a quarter each, R34 half.
TEST_F(OpponentPlacement, CarLevelPicksTheBandWithItsOdds) {
    h.profile().writeFloat("playerCarLevel", 2.9375f);
    h.random().reseed(5);
    std::map<std::string, int> seen;
    const int n = 800;
    for (int i = 0; i < n; ++i) ++seen[casualOpponent()];
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen["shelby_gt500_1967"], n / 4.0, n * 0.05);
    EXPECT_NEAR(seen["Toyota_Supra_Mk4"], n / 4.0, n * 0.05);
    EXPECT_NEAR(seen["Nissan_GTR_R34"], n / 2.0, n * 0.05);
}

TEST_F(OpponentPlacement, MissingCarLevelMeetsTheFirstBand) {
    h.random().reseed(3);
    for (int i = 0; i < 40; ++i) {
        const std::string name = casualOpponent();
        EXPECT_TRUE(name == "Ford_gran_torino_1974" || name == "Ford_crown_victoria_lx_1998" ||
                    name == "Nissan_GTR_R32" || name == "BMW_E30")
            << name;
    }
}

// The clone stands in the opponent's lane with its camera off and the drawn paint; the
// template carries the same, and every colour comes up about as often.
TEST_F(OpponentPlacement, CloneIsTaggedPaintedAndPlacedWithItsCameraOff) {
    std::map<std::string, int> colours;
    const int n = 600;
    for (int i = 0; i < n; ++i) {
        h.loadScreen("CasualRace");
        host::GameObject* enemy = h.findWithTag("Enemy");
        ASSERT_NE(enemy, nullptr);
        Car* clone = enemy->getComponent<Car>();
        Car* templ = InstantitiateOpponent::car.get();
        ASSERT_NE(templ, nullptr);
        EXPECT_NE(clone, templ);
        EXPECT_TRUE(templ->gameObject().isTemplate());
        EXPECT_EQ(templ->gameObject().tag, "Enemy");
        EXPECT_EQ(enemy->transform().position(), (host::Vec3{-9.0f, 0.0f, 0.0f}));
        ASSERT_NE(clone->vehicleCamera.get(), nullptr);
        EXPECT_FALSE(clone->vehicleCamera->enabled);
        auto* placement = component<InstantitiateOpponent>("OpponentPlacement");
        const std::shared_ptr<host::Material> paint = placement->MaterialFor(placement->carColor);
        ASSERT_NE(paint, nullptr);
        ASSERT_FALSE(clone->bodyMesh.empty());
        for (auto& r : clone->bodyMesh) EXPECT_EQ(r->materials.at(0), paint);
        ++colours[paint->name];
    }
    ASSERT_EQ(colours.size(), 6u);
    for (auto& [name, count] : colours) EXPECT_NEAR(count, n / 6.0, n / 6.0 * 0.3) << name;
}

struct StoryCase {
    int tier, event;
    const char* model;
    const char* paint;
};

TEST_F(OpponentPlacement, StoryOpponentFollowsTierAndEvent) {
    const StoryCase cases[] = {
        {1, 0, "Ford_crown_victoria_lx_1998", "PaintGrey"},
        {1, 3, "BMW_E30", "PaintBlack"},
        {2, 2, "Nissan_GTR_R34", "PaintBlue"},
        {3, 1, "Ford_Mustang_GT350", "PaintWhite"},
        {4, 3, "Ferrari_458_Italia", "PaintRed"},
        {5, 0, "Bugatti_Chiron", "PaintBlue"},
        {5, 3, "Koenigsegg_Agera_One1", "PaintBlack"},
        // The boss of every tier is orange.
        {1, 4, "BMW_E30", "PaintOrange"},
        {2, 4, "Nissan_GTR_R34", "PaintOrange"},
        {3, 4, "Ford_Mustang_GT350", "PaintOrange"},
        {4, 4, "Lamborghini_Aventador_Sport", "PaintOrange"},
        {5, 4, "Koenigsegg_Agera_One1", "PaintOrange"},
        // Outside the table the nearest cell races.
        {0, 0, "Ford_crown_victoria_lx_1998", "PaintGrey"},
        {9, 7, "Koenigsegg_Agera_One1", "PaintOrange"},
    };
    for (const StoryCase& c : cases) {
        LevelMenu::carRank = c.tier;
        LevelMenu::enemyCar = c.event;
        LevelMenu::storyDifficulty = c.event + 1;
        h.loadScreen("StoryRace");
        host::GameObject* enemy = h.findWithTag("Enemy");
        ASSERT_NE(enemy, nullptr) << c.tier << "/" << c.event;
        EXPECT_EQ(templateNameOf(InstantitiateOpponentStory::car.get()), c.model) << c.tier << "/" << c.event;
        Car* car = enemy->getComponent<Car>();
        ASSERT_FALSE(car->bodyMesh.empty());
        EXPECT_EQ(car->bodyMesh[0]->materials.at(0)->name, c.paint) << c.tier << "/" << c.event;
        EXPECT_EQ(enemy->transform().position(), (host::Vec3{-9.0f, 0.0f, 0.0f}));
        EXPECT_FALSE(car->vehicleCamera->enabled);
    }
}

} // namespace
