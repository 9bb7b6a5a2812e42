// The garage's own-car picker: steps through owned cars and makes the shown one current.
#include <gtest/gtest.h>

#include <vector>

#include "content/CarTemplates.h"
#include "host/Host.h"
#include "menus/InstantitiatePlayer.h"
#include "menus/OwnedCars.h"

using host::Host;

namespace {

// A garage with the placement component and the picker side by side: the picker writes the current
// car's number, and the car on the spot has to follow it.
struct Garage : ::testing::Test {
    Host h;
    OwnedCars* owned = nullptr;

    void SetUp() override {
        content::registerCarTemplates(h);
        h.registerScreen("Garage", [this](Host& hh) {
            // Created before the picker, so the spot for the car is already in the scene when the
            // picker is added.
            hh.createObject("PlayerSpot").addComponent<InstantitiatePlayer>();
            auto& o = hh.createObject("OwnedCars");
            owned = &o.addComponent<OwnedCars>();
            owned->ownedCarText = hh.createObject("ownedCarText").addComponent<host::Text>();
            owned->garageMessage = hh.createObject("garageMessage").addComponent<host::Text>();
            owned->nextButton = hh.createObject("NextOwnedCar").addComponent<host::Button>();
        });
    }
    void open() {
        h.loadScreen("Garage");
        h.stepOnce();
    }
    // The picker is called through the host and one more frame is run, so that the texts and the
    // car on the spot have caught up before a test reads them.
    void next() {
        OwnedCars* o = owned;
        h.invoke([o] { o->NextOwnedCar(); });
        h.stepOnce();
    }
    void previous() {
        OwnedCars* o = owned;
        h.invoke([o] { o->PreviousOwnedCar(); });
        h.stepOnce();
    }
    std::string text(const char* name) { return h.find(name)->getComponent<host::Text>()->text; }
    std::vector<host::GameObject*> onShow() { return h.findAllWithTag("Player"); }
};

TEST_F(Garage, AnEmptyGarageSendsTheNewcomerToTheDealer) {
    open();
    EXPECT_TRUE(OwnedCars::List(h.profile()).empty());
    EXPECT_NE(text("garageMessage").find("DEALER"), std::string::npos);
    EXPECT_EQ(text("ownedCarText"), "");
    EXPECT_FALSE(owned->nextButton->interactable);
    next();
    // The fallback of -99 is no car number, so reading it back shows that the key was never
    // written.
    EXPECT_EQ(h.profile().readInt("carNumber", -99), -99) << "nothing to choose, nothing written";
}

// Car 3 is both recorded as bought and current, yet it appears once in the list. Going on from 3
// gives 16, going on again wraps to 3, and going back from the first car wraps to 16.
TEST_F(Garage, SteppingMakesTheShownCarCurrentAndRatesIt) {
    h.profile().writeInt("BMW_E30Bought", 1);
    h.profile().writeInt("TorinoBought", 1);
    h.profile().writeInt("carNumber", 3);
    h.profile().writeInt("engineLevel16", 4);
    h.profile().writeFloat("playerCarLevelFloored", 1.0f);
    open();
    EXPECT_EQ(OwnedCars::List(h.profile()), (std::vector<std::int32_t>{3, 16}));
    EXPECT_EQ(text("ownedCarText"), "CAR 1 OF 2");
    EXPECT_EQ(text("garageMessage"), "");
    EXPECT_TRUE(owned->nextButton->interactable);

    next();
    EXPECT_EQ(h.profile().readInt("carNumber"), 16);
    // The old clone has to be gone by now; if it stayed, two objects would carry the tag.
    ASSERT_EQ(onShow().size(), 1u) << "the new car replaces the old one on the spot";
    EXPECT_EQ(onShow()[0]->name, "Ford Gran Torino");
    // The level is the car's default of 1.0 plus 0.125 for engine level 4, the only upgrade stored
    // for car 16. Rounded down it is 1, which is the tier the map compares.
    EXPECT_EQ(h.profile().readFloat("playerCarLevel"), 1.125f);
    EXPECT_EQ(h.profile().readFloat("playerCarLevelFloored"), 1.0f);
    EXPECT_EQ(h.profile().readFloat("carDefaultLevel"), 1.0f);
    EXPECT_EQ(text("ownedCarText"), "CAR 2 OF 2");

    next(); // wraps round
    EXPECT_EQ(h.profile().readInt("carNumber"), 3);
    ASSERT_EQ(onShow().size(), 1u);
    EXPECT_EQ(onShow()[0]->name, "BMW E30");
    previous();
    EXPECT_EQ(h.profile().readInt("carNumber"), 16);
}

// Being current is enough to count as owned, but only for a number that has a car: 1 is listed
// without any purchase record, while 4 leaves the list empty.
TEST_F(Garage, TheCurrentCarCountsAsOwnedWithoutARecord) {
    h.profile().writeInt("carNumber", 1); // an old profile's Gran Torino, never sold by the dealer
    open();
    EXPECT_EQ(OwnedCars::List(h.profile()), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(text("ownedCarText"), "CAR 1 OF 1");
    EXPECT_FALSE(owned->nextButton->interactable) << "nothing else to step to";

    h.profile().writeInt("carNumber", 4); // no such car: not owned
    EXPECT_TRUE(OwnedCars::List(h.profile()).empty());
}

// One owned car is enough to enable the button here, because it is not the current one; in the
// test above the single car was already current, so there was nowhere to go.
TEST_F(Garage, ARecordedCarIsChosenWhenTheCurrentOneIsNotOwned) {
    h.profile().writeInt("ChallengerBought", 1);
    open();
    EXPECT_TRUE(owned->nextButton->interactable);
    next();
    EXPECT_EQ(h.profile().readInt("carNumber"), 17);
    EXPECT_EQ(h.profile().readFloat("playerCarLevelFloored"), 3.0f);
}

} // namespace
