// The rival is told apart from the player's car even when the story table gives it the
// player's own model and colour: its paint has another finish, its rims another design
// and colour, and before the start a plate over it names its model and paint.
#include <gtest/gtest.h>

#include "content/CarLooks.h"
#include "content/Paints.h"
#include "content/RivalLook.h"
#include "race/RaceScreenFixture.h"

namespace {

class RivalLooks : public ::testing::Test, public RaceScreenFixture {};

host::Mesh const* wheelOf(Car& car) {
    return car.wheelMeshLF->gameObject().getComponent<host::MeshHolder>()->mesh.get();
}

TEST_F(RivalLooks, TheTierOneBossInThePlayersOrangeE30StillStandsApart) {
    // The player's E30, orange, on its own rims; the tier 1 boss is an orange E30 too.
    h.profile().writeInt("carColor3", 5);
    LevelMenu::storyDifficulty = 5;
    LevelMenu::carRank = 1;
    LevelMenu::enemyCar = 4;
    h.loadScreen("StoryRace");
    frame();
    Car* player = h.findWithTag("Player")->getComponent<Car>();
    Car* rival = h.findWithTag("Enemy")->getComponent<Car>();
    ASSERT_TRUE(player && rival);

    const host::Material& mine = *player->bodyMesh.front()->materials.front();
    const host::Material& theirs = *rival->bodyMesh.front()->materials.front();
    EXPECT_EQ(&theirs, content::rivalPaintMaterials()[5].get());
    EXPECT_EQ(theirs.color.r, mine.color.r); // the table's colour is kept...
    EXPECT_EQ(theirs.color.g, mine.color.g);
    EXPECT_NE(theirs.metallic, mine.metallic); // ...in another finish

    EXPECT_NE(wheelOf(*rival), wheelOf(*player));
    // Both cars race in their race-detail looks.
    EXPECT_EQ(player->bodyMesh.front()->gameObject().getComponent<host::MeshHolder>()->mesh,
              content::carLook("BMW_E30", content::LookDetail::Race).body);
    EXPECT_EQ(rival->bodyMesh.front()->gameObject().getComponent<host::MeshHolder>()->mesh,
              content::carLook("BMW_E30", content::LookDetail::Race).body);
    EXPECT_EQ(wheelOf(*player), content::wheelMesh(3, content::LookDetail::Race).get())
        << "the E30's own rims";
    EXPECT_EQ(rival->wheelMeshRR->materials.at(1), content::carMaterial(content::CarMaterial::RivalRimMetal));
    EXPECT_NE(player->wheelMeshRR->materials.at(1),
              content::carMaterial(content::CarMaterial::RivalRimMetal));
    EXPECT_NEAR(rival->wheelMeshLF->worldBounds().size().y, player->wheelMeshLF->worldBounds().size().y,
                1e-4f)
        << "the same tyre, so the same wheel radius for the physics";

    auto* look = h.componentsOf<content::RivalLook>().front();
    ASSERT_TRUE(look->plate.get() && look->modelText.get() && look->paintText.get());
    EXPECT_TRUE(look->plate->activeSelf());
    EXPECT_EQ(look->modelText->text, "BMW E30");
    EXPECT_EQ(look->paintText->text, "ORANGE");

    // Once the rival rolls, the plate is gone for good.
    run(6.0);
    EXPECT_GT(rival->GetCurrentSpeedKMH(), 0);
    EXPECT_FALSE(look->plate->activeSelf());
}

TEST_F(RivalLooks, RimsDifferFromThePlayersChoice) {
    // Whatever rims the player fitted, the rival wears another design.
    for (int rim = 1; rim <= 9; ++rim) {
        SCOPED_TRACE(rim);
        h.profile().writeInt("carWheel3", rim);
        LevelMenu::storyDifficulty = 4;
        LevelMenu::carRank = 1;
        LevelMenu::enemyCar = 3; // an E30, as the player's
        h.loadScreen("StoryRace");
        frame();
        auto* look = h.componentsOf<content::RivalLook>().front();
        EXPECT_NE(look->rim, rim);
        EXPECT_EQ(wheelOf(*h.findWithTag("Enemy")->getComponent<Car>()),
                  content::wheelMesh(look->rim, content::LookDetail::Race).get());
    }
}

TEST_F(RivalLooks, TheOpponentOnlyModelHasAName) {
    LevelMenu::storyDifficulty = 1;
    LevelMenu::carRank = 1;
    LevelMenu::enemyCar = 0; // the Crown Victoria, grey
    h.loadScreen("StoryRace");
    frame();
    auto* look = h.componentsOf<content::RivalLook>().front();
    EXPECT_EQ(look->modelText->text, "Ford Crown Victoria");
    EXPECT_EQ(look->paintText->text, "GREY");
}

} // namespace
