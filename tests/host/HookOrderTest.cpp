// Lifecycle and hook order of screens, clones and kept objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Host.h"

using host::GameObject;
using host::Host;

namespace {

std::vector<std::string>* journal = nullptr;

void note(const std::string& s) {
    if (journal) journal->push_back(s);
}

// Records every hook it receives under its object's name.
class Recorder : public host::ComponentOf<Recorder> {
public:
    void onCreate() override { note("create " + gameObject().name); }
    void onBegin() override { note("begin " + gameObject().name); }
    void onFixedStep() override { note("step " + gameObject().name); }
    void onFrame() override { note("frame " + gameObject().name); }
};

// Clones a template in onCreate, as the car placements do.
class Placement : public host::ComponentOf<Placement> {
public:
    void onCreate() override {
        note("create " + gameObject().name);
        GameObject* t = host().loadTemplate("Car");
        ASSERT_NE(t, nullptr);
        host().instantiate(*t, {-12, 0, 0}, host::Quat::identity());
    }
    void onBegin() override { note("begin " + gameObject().name); }
    void onFixedStep() override { note("step " + gameObject().name); }
};

class HookOrder : public ::testing::Test {
protected:
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> log;
    Host h;
};

TEST_F(HookOrder, ScreenObjectsCreateInBuilderOrderThenClonesBeginAfterThem) {
    h.registerTemplate("Car", [](Host& hh, GameObject& root) {
        root.addComponent<Recorder>(); // templates get no hooks themselves
        hh.createObject("Wheel", &root).addComponent<Recorder>();
    });
    h.registerScreen("Race", [](Host& hh) {
        hh.createObject("RaceLevel").addComponent<Recorder>();
        hh.createObject("PlayerSpot").addComponent<Placement>();
        hh.createObject("Cluster").addComponent<Recorder>();
    });
    h.loadScreen("Race");
    EXPECT_EQ(log, (std::vector<std::string>{"create RaceLevel", "create PlayerSpot", "create Car",
                                             "create Wheel", "create Cluster"}));
    log.clear();
    h.stepOnce();
    EXPECT_EQ(log, (std::vector<std::string>{"begin RaceLevel", "begin PlayerSpot", "begin Cluster",
                                             "begin Car", "begin Wheel", "step RaceLevel", "step PlayerSpot",
                                             "step Cluster", "step Car", "step Wheel", "frame RaceLevel",
                                             "frame Cluster", "frame Car", "frame Wheel"}));
}

// Requests a screen change from inside its fixed step and keeps using itself afterwards.
class Leaver : public host::ComponentOf<Leaver> {
public:
    int after = 0;
    void onFixedStep() override {
        host().loadScreen("Next");
        EXPECT_EQ(host().activeScreen(), "First"); // not yet
        after = 1;                                 // still alive under our own feet
        note("left");
    }
};

TEST_F(HookOrder, LoadInsideAHookWaitsForThePassToEnd) {
    h.registerScreen("First", [](Host& hh) {
        hh.createObject("Leaver").addComponent<Leaver>();
        hh.createObject("Later").addComponent<Recorder>();
    });
    h.registerScreen("Next", [](Host& hh) { hh.createObject("Arrived").addComponent<Recorder>(); });
    h.loadScreen("First");
    log.clear();
    h.stepOnce();
    // The rest of the pass ran on the old screen, then the new one was built and framed.
    EXPECT_EQ(log, (std::vector<std::string>{"begin Later", "left", "step Later", "create Arrived",
                                             "begin Arrived", "frame Arrived"}));
    EXPECT_EQ(h.activeScreen(), "Next");
    EXPECT_EQ(h.find("Leaver"), nullptr);
}

TEST_F(HookOrder, KeptObjectSurvivesLoadsAndBeginsOnce) {
    h.registerScreen("A", [](Host& hh) {
        if (!hh.findWithTag("Music")) {
            GameObject& m = hh.createObject("Music");
            m.tag = "Music";
            m.addComponent<Recorder>();
            hh.keepAcrossScreens(m);
        }
        hh.createObject("PlainA").addComponent<Recorder>();
    });
    h.registerScreen("B", [](Host& hh) { hh.createObject("PlainB"); });
    h.loadScreen("A");
    h.stepOnce();
    GameObject* music = h.findWithTag("Music");
    ASSERT_NE(music, nullptr);
    h.loadScreen("B");
    h.loadScreen("A");
    log.clear();
    h.stepOnce();
    EXPECT_EQ(h.findWithTag("Music"), music);
    EXPECT_EQ(h.findAllWithTag("Music").size(), 1u);
    // Only the new screen's object is created and begun again.
    EXPECT_EQ(log, (std::vector<std::string>{"begin PlainA", "step Music", "step PlainA", "frame Music",
                                             "frame PlainA"}));
}

// A component made on an inactive object is created when its object becomes active,
// whichever way: its own activation or a move to an active parent. Making, hiding and
// destroying other objects meanwhile changes nothing for it.
TEST_F(HookOrder, WaitingComponentsAreCreatedWhenTheirObjectWakes) {
    h.registerScreen("S", [](Host& hh) {
        GameObject& shelf = hh.createObject("Shelf");
        shelf.setActive(false);
        hh.createObject("OnShelf", &shelf).addComponent<Recorder>();
        GameObject& asleep = hh.createObject("Asleep");
        asleep.setActive(false);
        asleep.addComponent<Recorder>();
    });
    h.loadScreen("S");
    log.clear();
    for (int i = 0; i < 3; ++i) {
        GameObject& o = h.createObject("Passing" + std::to_string(i));
        o.setActive(false);
        h.stepOnce();
        h.destroy(o);
        h.stepOnce();
    }
    EXPECT_TRUE(log.empty());
    h.find("OnShelf")->transform().setParent(nullptr);
    h.stepOnce();
    EXPECT_EQ(log,
              (std::vector<std::string>{"create OnShelf", "begin OnShelf", "step OnShelf", "frame OnShelf"}));
    log.clear();
    h.find("Asleep")->setActive(true);
    h.stepOnce();
    EXPECT_EQ(log, (std::vector<std::string>{"create Asleep", "begin Asleep", "step OnShelf", "step Asleep",
                                             "frame OnShelf", "frame Asleep"}));
}

TEST_F(HookOrder, InactiveObjectsAndTheirChildrenGetNoHooksAndAreNotFoundByTag) {
    h.registerScreen("S", [](Host& hh) {
        GameObject& parent = hh.createObject("Parent");
        parent.setActive(false);
        GameObject& kid = hh.createObject("Kid", &parent);
        kid.tag = "Accelerator";
        kid.addComponent<Recorder>();
        GameObject& other = hh.createObject("Other");
        other.tag = "Accelerator";
        other.setActive(false);
    });
    h.loadScreen("S");
    h.stepOnce();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(h.findWithTag("Accelerator"), nullptr);
    EXPECT_NE(h.find("Kid"), nullptr); // found by name for tools, active or not

    h.find("Parent")->setActive(true);
    h.stepOnce();
    EXPECT_EQ(h.findWithTag("Accelerator"), h.find("Kid"));
    EXPECT_EQ(log.front(), "create Kid"); // onCreate waited until it was first active
}

// Makes a Recorder on a new object in its onBegin.
class Spawner : public host::ComponentOf<Spawner> {
public:
    void onBegin() override {
        note("begin " + gameObject().name);
        host().createObject("Spawned").addComponent<Recorder>();
    }
};

// Only a fixed step: after its first frame the host stops offering it frames.
class StepOnly : public host::ComponentOf<StepOnly> {
public:
    void onFixedStep() override { note("step " + gameObject().name); }
};

TEST_F(HookOrder, HooksFollowEnablingActivationReparentingAndDestruction) {
    h.registerScreen("S", [](Host& hh) {
        hh.createObject("Late").addComponent<Recorder>().enabled = false;
        hh.createObject("Spawner").addComponent<Spawner>();
        hh.createObject("StepOnly").addComponent<StepOnly>();
        hh.createObject("Shelf").setActive(false);
        hh.createObject("Moved").addComponent<Recorder>();
    });
    h.loadScreen("S");
    log.clear();
    h.stepOnce();
    // A component made in an onBegin begins in the same pass, before the steps.
    EXPECT_EQ(log, (std::vector<std::string>{"begin Spawner", "create Spawned", "begin Moved",
                                             "begin Spawned", "step StepOnly", "step Moved", "step Spawned",
                                             "frame Moved", "frame Spawned"}));

    // Enabled later, it begins then (and steps in creation order); under an inactive
    // parent an object gets nothing until it is moved out again.
    GameObject& moved = *h.find("Moved");
    moved.transform().setParent(&h.find("Shelf")->transform());
    h.find("Late")->getComponent<Recorder>()->enabled = true;
    log.clear();
    h.stepOnce();
    EXPECT_EQ(log, (std::vector<std::string>{"begin Late", "step Late", "step StepOnly", "step Spawned",
                                             "frame Late", "frame Spawned"}));
    moved.transform().setParent(nullptr);
    h.destroy(*h.find("Spawned"));
    log.clear();
    for (int i = 0; i < 3; ++i) h.stepOnce();
    const std::vector<std::string> once{"step Late", "step StepOnly", "step Moved", "frame Late",
                                        "frame Moved"};
    std::vector<std::string> thrice;
    for (int i = 0; i < 3; ++i) thrice.insert(thrice.end(), once.begin(), once.end());
    EXPECT_EQ(log, thrice);
}

// Searches by tag are answered from memory until something changes: each change here
// must reach the next answer.
TEST_F(HookOrder, FindWithTagSeesEveryChangeOfTheScene) {
    h.registerScreen("S", [](Host& hh) {
        hh.createObject("First");
        hh.createObject("Second").tag = "Player";
    });
    h.loadScreen("S");
    GameObject& first = *h.find("First");
    GameObject& second = *h.find("Second");
    EXPECT_EQ(h.findWithTag("Player"), &second);
    first.tag = "Player"; // an earlier object takes the tag
    EXPECT_EQ(h.findWithTag("Player"), &first);
    first.setActive(false);
    EXPECT_EQ(h.findWithTag("Player"), &second);
    GameObject& shelf = h.createObject("Shelf");
    shelf.setActive(false);
    second.transform().setParent(&shelf.transform());
    EXPECT_EQ(h.findWithTag("Player"), nullptr);
    GameObject& third = h.createObject("Third");
    EXPECT_EQ(h.findWithTag("Player"), nullptr);
    third.tag = "Player";
    EXPECT_EQ(h.findWithTag("Player"), &third);
    h.destroy(third);
    EXPECT_EQ(h.findWithTag("Player"), nullptr);
    first.setActive(true);
    EXPECT_EQ(h.findWithTag("Player"), &first);
    EXPECT_EQ(h.findWithTag("Enemy"), nullptr);
    h.loadScreen("S");
    EXPECT_EQ(h.findWithTag("Player"), h.find("Second"));
}

class Timer : public host::ComponentOf<Timer> {
public:
    float firedAt = -1;
    void onBegin() override {
        startDelayed(3.0f, [this] { firedAt = host().time().time(); });
    }
};

TEST_F(HookOrder, DelayedRoutineRunsOnTheGameClockAndDiesWithItsScreen) {
    h.registerScreen("Wait", [](Host& hh) { hh.createObject("T").addComponent<Timer>(); });
    h.registerScreen("Other", [](Host& hh) { hh.createObject("Nothing"); });

    h.loadScreen("Wait");
    auto* t = h.find("T")->getComponent<Timer>();
    for (int i = 0; i < 60 * 3 + 2; ++i) h.tick(1.0 / 60.0);
    EXPECT_GE(t->firedAt, 3.0f);
    EXPECT_LT(t->firedAt, 3.1f);

    int fired = 0;
    h.loadScreen("Wait");
    h.find("T")->getComponent<Timer>()->startDelayed(1.0f, [&] { ++fired; });
    h.stepOnce();
    h.loadScreen("Other"); // cancels both routines of the destroyed component
    for (int i = 0; i < 400; ++i) h.tick(1.0 / 60.0);
    EXPECT_EQ(fired, 0);
}

TEST(HostTime, FixedStepClockIsStepsTimesStepLengthAndStallsAreDropped) {
    Host h;
    struct Clock : host::ComponentOf<Clock> {
        std::vector<float> seen;
        void onFixedStep() override { seen.push_back(host().time().time()); }
    };
    h.registerScreen("S", [](Host& hh) { hh.createObject("C").addComponent<Clock>(); });
    h.loadScreen("S");
    auto* c = h.find("C")->getComponent<Clock>();
    for (int i = 0; i < 1000; ++i) h.tick(1.0 / 60.0);
    ASSERT_GE(c->seen.size(), 800u);
    for (size_t k = 0; k < c->seen.size(); ++k)
        ASSERT_EQ(c->seen[k], static_cast<float>(double(k + 1) * double(0.02f))) << k;

    size_t before = c->seen.size();
    h.tick(10.0); // a ten-second stall runs at most the bounded number of steps
    EXPECT_EQ(c->seen.size() - before, size_t(h.maxFixedStepsPerFrame));
    h.tick(0.0);
    EXPECT_EQ(c->seen.size() - before, size_t(h.maxFixedStepsPerFrame));
}

} // namespace
