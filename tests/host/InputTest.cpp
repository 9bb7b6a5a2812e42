// Touches and the pointer reach buttons and pickable objects as on a phone.
#include <gtest/gtest.h>

#include "host/Host.h"

using host::GameObject;
using host::Host;
using host::Vec2;

namespace {

struct Counts {
    int press = 0, release = 0, click = 0;
};

host::Button& button(Host& h, const char* name, Vec2 at, Vec2 size, Counts& n) {
    GameObject& o = h.createUiObject(name, nullptr, {0, 0}, at, size);
    o.addComponent<host::Image>();
    auto& b = o.addComponent<host::Button>();
    b.onPress.push_back([&n] { ++n.press; });
    b.onRelease.push_back([&n] { ++n.release; });
    b.onClick.push_back([&n] { ++n.click; });
    return b;
}

struct Buttons : ::testing::Test {
    Host h;
    Counts gas, shift, under, over;
    void SetUp() override {
        h.setScreenSize(1280, 720);
        h.registerScreen("S", [this](Host& hh) {
            button(hh, "Gas", {1100, 150}, {200, 200}, gas);
            button(hh, "Shift", {200, 150}, {200, 200}, shift);
            button(hh, "Under", {640, 500}, {200, 100}, under);
            button(hh, "Over", {640, 500}, {100, 50}, over); // drawn later, on top
        });
        h.loadScreen("S");
    }
};

TEST_F(Buttons, TapPressesReleasesAndClicks) {
    h.input().touchDown(1, {200, 150});
    h.tick(1.0 / 60);
    EXPECT_EQ(shift.press, 1);
    EXPECT_TRUE(h.find("Shift")->getComponent<host::Button>()->pressed());
    h.input().touchUp(1, {210, 160});
    h.tick(1.0 / 60);
    EXPECT_EQ(shift.release, 1);
    EXPECT_EQ(shift.click, 1);

    h.input().pointerDown({200, 150}); // the mouse works the same way
    h.input().pointerUp({900, 600});   // released elsewhere: no tap
    h.tick(1.0 / 60);
    EXPECT_EQ(shift.press, 2);
    EXPECT_EQ(shift.release, 2);
    EXPECT_EQ(shift.click, 1);
}

TEST_F(Buttons, TopmostCatchesAndNonInteractableIgnores) {
    h.input().touchDown(1, {640, 500});
    h.input().touchUp(1, {640, 500});
    h.input().touchDown(2, {720, 500}); // outside "Over", inside "Under"
    h.input().touchUp(2, {720, 500});
    h.tick(1.0 / 60);
    EXPECT_EQ(over.click, 1);
    EXPECT_EQ(under.click, 1);

    h.find("Over")->getComponent<host::Button>()->interactable = false;
    h.input().touchDown(3, {640, 500}); // caught by the disabled button, not passed below
    h.input().touchUp(3, {640, 500});
    h.tick(1.0 / 60);
    EXPECT_EQ(over.press, 1);
    EXPECT_EQ(under.press, 1);
}

TEST_F(Buttons, GasHeldWhileAnotherFingerShifts) {
    h.input().touchDown(1, {1100, 150});
    h.tick(1.0 / 60);
    for (int i = 0; i < 3; ++i) {
        h.input().touchDown(2, {200, 150});
        h.tick(1.0 / 60);
        h.input().touchUp(2, {200, 150});
        h.tick(1.0 / 60);
    }
    EXPECT_EQ(shift.click, 3);
    EXPECT_EQ(gas.press, 1);
    EXPECT_EQ(gas.release, 0);
    EXPECT_TRUE(h.find("Gas")->getComponent<host::Button>()->pressed());
    h.input().touchCancel(1); // the system took the finger: released, no tap
    h.tick(1.0 / 60);
    EXPECT_EQ(gas.release, 1);
    EXPECT_EQ(gas.click, 0);
}

// A button hidden under a held finger (the race hides its gas pedal at "GO!") lets the
// finger and a held key go without a release or a tap; shown again, it works as before.
TEST_F(Buttons, AButtonHiddenWhileHeldTakesNoReleaseNorTap) {
    host::Button& b = *h.find("Gas")->getComponent<host::Button>();
    b.action = host::Action::Gas;
    h.input().touchDown(1, {1100, 150});
    h.tick(1.0 / 60);
    h.input().actionDown(host::Action::Gas); // a second holder: the key
    h.tick(1.0 / 60);
    ASSERT_EQ(b.holders(), 2);
    h.find("Gas")->setActive(false);
    h.input().touchUp(1, {1100, 150});
    h.input().actionUp(host::Action::Gas);
    h.tick(1.0 / 60);
    EXPECT_EQ(gas.press, 2);
    EXPECT_EQ(gas.release, 0);
    EXPECT_EQ(gas.click, 0);
    EXPECT_FALSE(b.pressed());
    h.find("Gas")->setActive(true);
    h.input().touchDown(2, {1100, 150});
    h.input().touchUp(2, {1100, 150});
    h.tick(1.0 / 60);
    EXPECT_EQ(gas.release, 1);
    EXPECT_EQ(gas.click, 1);
}

TEST_F(Buttons, ATouchWithANegativeIdIsIgnoredAndLeavesTheMouseAlone) {
    h.input().pointerDown({1100, 150}); // the mouse holds the gas
    h.tick(1.0 / 60);
    h.input().touchDown(host::Input::kPointerId, {200, 150});
    h.input().touchUp(host::Input::kPointerId, {200, 150});
    h.input().touchDown(-7, {200, 150});
    h.input().touchCancel(-7);
    h.tick(1.0 / 60);
    EXPECT_EQ(shift.press, 0);
    EXPECT_EQ(h.input().touchCount(), 0);
    EXPECT_EQ(gas.release, 0);
    EXPECT_TRUE(h.find("Gas")->getComponent<host::Button>()->pressed());
    h.input().pointerUp({1100, 150});
    h.tick(1.0 / 60);
    EXPECT_EQ(gas.click, 1);
}

TEST_F(Buttons, HighDensityScreensHitTheSameButtons) {
    h.setScreenSize(2560, 1440);
    h.input().touchDown(1, {400, 300}); // real pixels: twice the UI units
    h.input().touchUp(1, {400, 300});
    h.tick(1.0 / 60);
    EXPECT_EQ(shift.click, 1);
}

TEST_F(Buttons, KeysHoldTheButtonsThatAnswerTheirActions) {
    auto& gasButton = *h.find("Gas")->getComponent<host::Button>();
    auto& shiftButton = *h.find("Shift")->getComponent<host::Button>();
    gasButton.action = host::Action::Gas;
    shiftButton.action = host::Action::ShiftUp;

    h.input().actionDown(host::Action::Gas);
    h.input().actionDown(host::Action::Gas); // a held key repeating presses nothing more
    h.tick(1.0 / 60);
    EXPECT_EQ(gas.press, 1);
    EXPECT_TRUE(gasButton.pressed());
    h.input().touchDown(1, {200, 150}); // a finger shifts meanwhile
    h.input().touchUp(1, {200, 150});
    h.input().actionDown(host::Action::ShiftUp);
    h.input().actionUp(host::Action::ShiftUp);
    h.tick(1.0 / 60);
    EXPECT_EQ(shift.press, 2);
    EXPECT_EQ(shift.click, 2); // a key coming up is a tap, as a finger lifting over it
    EXPECT_TRUE(gasButton.pressed());
    h.input().actionUp(host::Action::Gas);
    h.tick(1.0 / 60);
    EXPECT_EQ(gas.release, 1);
    EXPECT_FALSE(gasButton.pressed());

    // No button answers: nothing happens. A disabled or hidden button is not pressed.
    h.input().actionDown(host::Action::ShiftDown);
    gasButton.interactable = false;
    h.input().actionDown(host::Action::Gas);
    h.tick(1.0 / 60);
    EXPECT_EQ(gas.press, 1);
    h.input().actionUp(host::Action::Gas);
    gasButton.interactable = true;
    h.find("Gas")->setActive(false);
    h.input().actionDown(host::Action::Gas);
    h.tick(1.0 / 60);
    EXPECT_EQ(gas.press, 1);
    h.find("Gas")->setActive(true);
    h.input().actionUp(host::Action::Gas);

    // Losing the keyboard lets go of every held key.
    h.input().actionDown(host::Action::Gas);
    h.input().actionDown(host::Action::ShiftUp);
    h.tick(1.0 / 60);
    h.input().releaseActions();
    h.tick(1.0 / 60);
    EXPECT_FALSE(gasButton.pressed());
    EXPECT_FALSE(shiftButton.pressed());
    EXPECT_EQ(gas.release, 2);
}

TEST_F(Buttons, AKeyHeldAcrossAScreenLoadPressesTheNewScreensButton) {
    h.find("Gas")->getComponent<host::Button>()->action = host::Action::Gas;
    h.input().actionDown(host::Action::Gas);
    h.tick(1.0 / 60);
    EXPECT_EQ(gas.press, 1);
    Counts next;
    h.registerScreen("T", [&next](Host& hh) {
        button(hh, "Gas", {1100, 150}, {200, 200}, next).action = host::Action::Gas;
    });
    h.loadScreen("T");
    h.input().actionUp(host::Action::Gas); // its button went with the old screen
    h.input().actionDown(host::Action::Gas);
    h.tick(1.0 / 60);
    EXPECT_EQ(gas.release, 0);
    EXPECT_EQ(next.press, 1);
}

TEST(Touches, PhasesAndMovementPerFrame) {
    Host h;
    h.input().touchDown(5, {100, 100});
    h.tick(1.0 / 60);
    ASSERT_EQ(h.input().touchCount(), 1);
    EXPECT_EQ(h.input().touch(0).phase, host::TouchPhase::Began);
    h.tick(1.0 / 60);
    EXPECT_EQ(h.input().touch(0).phase, host::TouchPhase::Stationary);
    h.input().touchMove(5, {160, 90});
    h.tick(1.0 / 60);
    EXPECT_EQ(h.input().touch(0).phase, host::TouchPhase::Moved);
    EXPECT_EQ(h.input().touch(0).deltaPosition, (Vec2{60, -10}));
    EXPECT_EQ(h.input().pointerPosition(), (Vec2{160, 90})); // the first finger drives the pointer
    h.input().touchUp(5, {160, 90});
    h.tick(1.0 / 60);
    EXPECT_EQ(h.input().touch(0).phase, host::TouchPhase::Ended);
    h.tick(1.0 / 60);
    EXPECT_EQ(h.input().touchCount(), 0);
}

TEST(UiLayout, AnchoredPositionsFollowTheParentAndTheCanvas) {
    Host h;
    h.setScreenSize(1280, 720);
    GameObject& panel = h.createUiObject("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 200});
    GameObject& corner = h.createUiObject("Corner", &panel, {0, 1}, {10, -10}, {20, 20}, {0, 1});
    EXPECT_EQ(corner.transform().position(), (host::Vec3{450, 450, 0}));
    h.setScreenSize(1920, 720); // a wider phone: the canvas widens, the panel stays centred
    EXPECT_EQ(h.screen().uiWidth(), 1920.0f);
    EXPECT_EQ(corner.transform().position(), (host::Vec3{770, 450, 0}));
    GameObject& copy = h.instantiate(corner, &panel);
    EXPECT_EQ(copy.getComponent<host::UiRect>()->anchoredPosition(), (Vec2{10, -10}));
}

class Grab : public host::ComponentOf<Grab> {
public:
    int downs = 0, ups = 0;
    void onPointerDown() override { ++downs; }
    void onPointerUp() override { ++ups; }
};

TEST(Picking, PointerDownOnAnObjectAndUpWhereverItEnds) {
    Host h;
    h.setScreenSize(1280, 720);
    h.registerScreen("Show", [](Host& hh) {
        GameObject& cam = hh.createObject("Camera");
        cam.tag = "MainCamera";
        cam.addComponent<host::Camera>();
        cam.transform().setPosition({0, 1, -10});
        GameObject& car = hh.createObject("Car");
        car.transform().setPosition({0, 1, 0});
        car.addComponent<host::Collider>().box = {{0, 0, 0}, {2, 1, 4}};
        car.addComponent<Grab>();
    });
    h.loadScreen("Show");
    auto* g = h.find("Car")->getComponent<Grab>();
    h.input().pointerDown({640, 360}); // screen centre: straight at the car
    h.tick(1.0 / 60);
    EXPECT_EQ(g->downs, 1);
    h.input().pointerUp({5, 5});
    h.tick(1.0 / 60);
    EXPECT_EQ(g->ups, 1);
    h.input().pointerDown({5, 5}); // off the car
    h.tick(1.0 / 60);
    EXPECT_EQ(g->downs, 1);
}

} // namespace

TEST(InputTime, APressHandlerReadsWhenOnTheGameClockThePressWasMade) {
    Host h;
    h.setScreenSize(1280, 720);
    double seen = -1.0;
    h.registerScreen("S", [&seen](Host& hh) {
        GameObject& o = hh.createUiObject("Gas", nullptr, {0, 0}, {200, 200}, {200, 200});
        o.addComponent<host::Image>();
        o.addComponent<host::Button>().onPress.push_back([&seen, &hh] { seen = hh.inputTime(); });
    });
    h.loadScreen("S");
    const double frame = 0.05;
    struct Case {
        const char* what;
        double at;       ///< the event's moment on the platform clock, NaN untimed
        double now;      ///< the platform clock at the tick
        double expected; ///< seconds into the frame, from the clock the game last saw
    } cases[] = {
        {"untimed: when the game last ran", host::Input::kUntimed, host::Input::kUntimed, 0.0},
        {"timed, 12 ms before the tick", 100.038, 100.05, 0.038},
        {"older than the frame: at its start", 99.0, 100.05, 0.0},
        {"stamped after now: at the frame's end", 100.07, 100.05, frame},
        {"no platform clock: untimed", 100.0, host::Input::kUntimed, 0.0},
    };
    for (const Case& c : cases) {
        h.tick(frame); // a frame without input, so the clock has moved on
        const double from = h.time().timeAsDouble();
        h.input().setPlatformNow(c.now);
        h.input().pointerDown({200, 200}, c.at);
        h.input().pointerUp({200, 200}, c.at);
        h.tick(frame);
        EXPECT_NEAR(seen, from + c.expected, 1e-9) << c.what;
    }
    // Outside a handler it reads the clock of the running pass.
    EXPECT_DOUBLE_EQ(h.inputTime(), h.time().timeAsDouble());
}
