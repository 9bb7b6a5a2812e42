// The model browser: one model at a time on the showroom spot, an unbounded cursor.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/CarTemplates.h"
#include "host/Host.h"
#include "menus/VehicleList.h"
#include "vehicle/Car.h"

using host::Host;

namespace {

// Runs the browser alone, without the placement component, so the objects tagged Player are its
// own clones.
struct Browser : ::testing::Test {
    Host h;
    VehicleList* list = nullptr;

    // The held model and brand are statics. They are cleared before and after each test, as a
    // model left over would be shown wherever a number has none of its own.
    void SetUp() override {
        VehicleList::car.reset();
        VehicleList::carBrand.clear();
        content::registerCarTemplates(h);
        // The same component goes on both screens: the garage is a showroom and the dealer is not,
        // so the name alone changes where the model stands.
        for (const char* s : {"Garage", "CarDealer"})
            h.registerScreen(
                s, [this](Host& hh) { list = &hh.createObject("VehicleList").addComponent<VehicleList>(); });
    }
    void TearDown() override {
        VehicleList::car.reset();
        VehicleList::carBrand.clear();
    }
    void open(const char* screen) {
        h.loadScreen(screen);
        h.stepOnce();
    }
    // Presses one of the browser's buttons through the host, then runs a frame so that the old
    // clone is gone before the models on show are counted.
    void step(void (VehicleList::*m)()) {
        VehicleList* l = list;
        h.invoke([l, m] { (l->*m)(); });
        h.stepOnce();
    }
    /// The clones on show (templates are not scene objects).
    std::vector<host::GameObject*> shown() const { return h.findAllWithTag("Player"); }
    static float yaw(const host::Transform& t) { return t.eulerAngles().y; }
};

TEST_F(Browser, OpensOnTheBmwTurnedOnTheShowroomSpot) {
    open("Garage");
    ASSERT_EQ(shown().size(), 1u);
    host::GameObject* clone = shown()[0];
    EXPECT_EQ(clone->name, "BMW E30");
    EXPECT_EQ(VehicleList::carBrand, "BMW");
    EXPECT_EQ(h.profile().readFloat("carDefaultLevel", -1), 1.0f);
    host::Vec3 p = clone->transform().position();
    EXPECT_NEAR(p.x, -5.31f, 1e-5f);
    EXPECT_NEAR(p.z, -1.37f, 1e-5f);
    EXPECT_NEAR(yaw(clone->transform()), 35.0f, 1e-3f);
    Car* car = clone->getComponent<Car>();
    ASSERT_NE(car, nullptr);
    EXPECT_NEAR(yaw(car->wheelMeshLF->gameObject().transform()), 190.0f, 1e-3f);
    EXPECT_NEAR(yaw(car->wheelMeshRF->gameObject().transform()), 10.0f, 1e-3f);
    ASSERT_TRUE(car->vehicleCamera);
    EXPECT_FALSE(car->vehicleCamera->enabled) << "the showroom camera shows the car, not the car's own";
    EXPECT_EQ(list->i, 0);
}

// The cursor starts at 0, which shows the BMW, and moves on to 1, 2 and 3; number 3 is the BMW
// again. At 4 the cursor still moves, but the held model, its clone and the marker value of 9
// stay.
TEST_F(Browser, StepsThroughTheNumbersAndKeepsTheHeldModelWhereThereIsNone) {
    open("Garage");
    const char* expected[] = {"Ford Gran Torino", "Shelby GT500", "BMW E30"};
    for (const char* name : expected) {
        step(&VehicleList::NextCar);
        ASSERT_EQ(shown().size(), 1u) << "a new model replaces the one before";
        EXPECT_EQ(shown()[0]->name, name);
    }
    // Number 4 has no model: the BMW stays on show and the default level is not written.
    h.profile().writeFloat("carDefaultLevel", 9.0f);
    step(&VehicleList::NextCar);
    EXPECT_EQ(list->i, 4);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0]->name, "BMW E30");
    EXPECT_EQ(h.profile().readFloat("carDefaultLevel"), 9.0f);
}

// The cursor is a plain number with no link to the count of models: it goes to -1 below and 18
// above, and the last model found stays on show at both.
TEST_F(Browser, TheCursorRunsPastBothEndsWithoutWrapping) {
    open("Garage");
    step(&VehicleList::PreviousCar);
    EXPECT_EQ(list->i, -1);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0]->name, "BMW E30") << "-1 has no model in the browser";

    // Set by hand to save sixteen steps; NextCar adds one before it looks up the model, so 16
    // leads to 17.
    list->i = 16;
    step(&VehicleList::NextCar); // 17: the Challenger
    EXPECT_EQ(shown()[0]->name, "Dodge Challenger");
    EXPECT_EQ(h.profile().readFloat("carDefaultLevel"), 3.0f);
    step(&VehicleList::NextCar); // 18: nothing new
    EXPECT_EQ(list->i, 18);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0]->name, "Dodge Challenger");
    EXPECT_EQ(VehicleList::carBrand, "Dodge");

    // Adding one to the largest value would overflow a signed integer, which is undefined in C++,
    // so the cursor has to stay where it is.
    list->i = INT32_MAX;
    step(&VehicleList::NextCar);
    EXPECT_EQ(list->i, INT32_MAX) << "the cursor stops rather than overflow";
}

TEST_F(Browser, NumberSixteenLoadsItsOwnTemplateName) {
    open("Garage");
    list->i = 15;
    step(&VehicleList::NextCar);
    ASSERT_TRUE(VehicleList::car);
    // Compares the templates themselves, because number 1 shows a car of the same name and the
    // name alone could not tell the two apart.
    EXPECT_EQ(VehicleList::car.get(), h.loadTemplate("Ford_Gran_Torino")->getComponent<Car>());
    EXPECT_EQ(shown()[0]->name, "Ford Gran Torino");
}

TEST_F(Browser, OutsideTheShowroomTheModelStandsAtTheStartLine) {
    open("CarDealer");
    ASSERT_EQ(shown().size(), 1u);
    host::Vec3 p = shown()[0]->transform().position();
    // Compared exactly, not within a tolerance, as the start line position is assigned directly
    // and not calculated.
    EXPECT_EQ(p, (host::Vec3{-12.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(yaw(shown()[0]->transform()), 0.0f, 1e-3f);
    // Not a race screen: the frame hook keeps the template's camera off.
    EXPECT_FALSE(VehicleList::car->vehicleCamera->enabled);
}

} // namespace
