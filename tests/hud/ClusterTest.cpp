// The instrument cluster on a race screen: its set-up (car lookup, bars, dial markers),
// the shift light and shiftGreen, the texts, the needle and the progress dots.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "hud/Cluster.h"
#include "hud/ShowVelocity.h"
#include "race/RaceRig.h"
#include "vehicle/TorqueCurve.h"

namespace {

// The tests compare these colours exactly with what the cluster sets. Bars 0 and 1 light cyan, bar
// 2 green and bar 3 orange. The RPM and gear texts take the colour of the highest lit bar, and
// cyan when none is lit.
const host::Color kUnlit = host::Color::rgba8(10, 10, 10, 255);
const host::Color kCyan = host::Color::rgba8(69, 255, 255, 255);
const host::Color kGreen = host::Color::rgba8(0, 255, 0, 255);
const host::Color kOrange = host::Color::rgba8(255, 90, 0, 255);

/// Places the two cars as the race screen's placements do and publishes them in the
/// statics of the screen it is on; hands the player's car to the cluster.
class TestPlacement : public host::ComponentOf<TestPlacement> {
public:
    host::Ref<Cluster> cluster;
    // Runs on the player's car before the cluster is given it, so that a changed torque curve or
    // best rpm is already in place when the cluster derives its dial from the car.
    std::function<void(Car&)> tweak;
    // The rig fills in cluster and tweak only after addComponent has returned, so this relies on
    // onCreate running later than that. Only the player's car is handed over; the tests expect the
    // cluster to find the opponent through the statics, which are therefore set before SetCar.
    void onCreate() override {
        host::GameObject* t = host().loadTemplate("PlainCar");
        Car* p = host().instantiate(*t, {-12, 0, 0}, host::Quat::identity()).getComponent<Car>();
        Car* o = host().instantiate(*t, {-9, 0, 0}, host::Quat::identity()).getComponent<Car>();
        if (tweak) tweak(*p);
        if (host().activeScreen() == "StoryRace") {
            RaceLevelStory::playerCar = p;
            RaceLevelStory::opponentCar = o;
        } else {
            RaceLevel::playerCar = p;
            RaceLevel::opponentCar = o;
        }
        if (cluster) cluster->SetCar(p);
    }
};

class ClusterRig {
public:
    explicit ClusterRig(const std::string& screen = "CasualRace",
                        const std::function<void(Car&)>& tweak = {}) {
        // Must come before the screen loads, because the placement fetches the "PlainCar" template
        // by name.
        rig::registerPlainCar(h);
        h.registerScreen(screen, [this, tweak](host::Host& hh) {
            using host::Vec2;
            host::GameObject& tacho = hh.createUiObject("Tacho", nullptr, {0.5f, 0.0f}, {0, 60}, {300, 100});
            // The fractions matter: the test expects them cut to whole pixels, so x 517.6 counts
            // as 517 and the offset 40.7 comes out as 40.
            host::GameObject& sampleObject =
                hh.createUiObject("BarSample", &tacho, {0.5f, 0.5f}, {-122.4f, 40.7f}, {10, 10});
            host::Image& sample = sampleObject.addComponent<host::Image>();
            // The strip is 1000 wide and both dots are anchored to its left edge, so a dot
            // distance of 0 to 1000 spans the strip exactly.
            host::GameObject& strip =
                hh.createUiObject("Strip", nullptr, {0.5f, 1.0f}, {-500, -30}, {1000, 10});
            host::Image& playerDot = hh.createUiObject("PlayerDot", &strip, {0, 0.5f}, {0, 0}, {12, 12})
                                         .addComponent<host::Image>();
            host::Image& opponentDot = hh.createUiObject("OpponentDot", &strip, {0, 0.5f}, {0, 0}, {12, 12})
                                           .addComponent<host::Image>();
            // The cluster gets no pointer to the needle. ShowVelocity publishes itself in a
            // static, and rpm values reach it through that.
            hh.createObject("Needle").addComponent<ShowVelocity>();

            Cluster& c = hh.createObject("Cluster").addComponent<Cluster>();
            c.textRPM = &hh.createObject("RPM").addComponent<host::Text>();
            c.textSpeed = &hh.createObject("Speed").addComponent<host::Text>();
            c.textGear = &hh.createObject("Gear").addComponent<host::Text>();
            c.timeText = &hh.createObject("Time").addComponent<host::Text>();
            c.barSample = &sample;
            c.PlayerDot = &playerDot;
            c.OpponentDot = &opponentDot;
            c.RedLineDisplay = &hh.createObject("RedLine");
            c.GreenLineDisplay = &hh.createObject("GreenLine");
            cluster = &c;

            auto& placement = hh.createObject("Placement").addComponent<TestPlacement>();
            placement.cluster = &c;
            placement.tweak = tweak;
        });
        h.loadScreen(screen);
        h.stepOnce(); // set-up and a first frame
    }
    // Declared before the cluster reference, so on destruction the reference goes first and the
    // host last.
    host::Host h;
    host::Ref<Cluster> cluster;
    Cluster& c() { return *cluster; }
};

class ClusterTest : public ::testing::Test {
protected:
    // The tests write statics such as LevelMenu::length and Race::playerTimeCurrent, which outlive
    // each Host, so the reset runs on both sides of a test to keep one from colouring the next.
    void SetUp() override { rig::resetStatics(); }
    void TearDown() override { rig::resetStatics(); }
};

struct LightCase {
    int rpm, bestRPM, L;
    host::Color bar[4];
    host::Color text;
    bool green;
};

// Every row fits L = rpm / 250 in whole numbers, minus a k that depends on the best rpm. For 5800,
// k is 21: 5499 gives 21 - 21 = 0, 6000 gives 24 - 21 = 3, and 900 gives 3 - 21 = -18. L is not
// clamped at either end; only the number of lit bars is. shiftGreen is true for L = 3 alone.
TEST_F(ClusterTest, ShiftLightRowsAndTheWindowOf6000To6249ForBestRpm5800) {
    ClusterRig r;
    const std::vector<LightCase> table = {
        {900, 5800, -18, {kUnlit, kUnlit, kUnlit, kUnlit}, kCyan, false}, // idle: L negative
        {5499, 5800, 0, {kUnlit, kUnlit, kUnlit, kUnlit}, kCyan, false},
        {5500, 5800, 1, {kCyan, kUnlit, kUnlit, kUnlit}, kCyan, false},
        {5750, 5800, 2, {kCyan, kCyan, kUnlit, kUnlit}, kCyan, false},
        {5999, 5800, 2, {kCyan, kCyan, kUnlit, kUnlit}, kCyan, false},
        {6000, 5800, 3, {kCyan, kCyan, kGreen, kUnlit}, kGreen, true},
        {6249, 5800, 3, {kCyan, kCyan, kGreen, kUnlit}, kGreen, true},
        {6250, 5800, 4, {kCyan, kCyan, kGreen, kOrange}, kOrange, false},
        {9000, 5800, 15, {kCyan, kCyan, kGreen, kOrange}, kOrange, false}, // far over: still row 4
        {4999, 4000, 4, {kCyan, kCyan, kGreen, kOrange}, kOrange, false},  // k = 15: window 4500 to 4749
        {4500, 4000, 3, {kCyan, kCyan, kGreen, kUnlit}, kGreen, true},
    };
    // An assert rather than an expect, because the loop below indexes four bars.
    ASSERT_EQ(r.c().bars.size(), 4u);
    for (const LightCase& k : table) {
        // One cluster takes all the rows in turn, so bars must also go dark again: the last row
        // follows one with all four lit and expects bar 3 unlit.
        r.c().ShowShiftLight(k.rpm, k.bestRPM);
        EXPECT_EQ(r.c().coveredEndIndex, k.L) << k.rpm;
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(r.c().bars[i]->color, k.bar[i]) << k.rpm << " bar " << i;
        EXPECT_EQ(r.c().textRPM->color, k.text) << k.rpm;
        EXPECT_EQ(r.c().textGear->color, k.text) << k.rpm;
        EXPECT_EQ(Cluster::shiftGreen, k.green) << k.rpm;
    }
}

TEST_F(ClusterTest, FramesShowAStandingCarIdlingInItsFirstGearReading) {
    ClusterRig r;
    r.h.stepOnce();
    Car& car = *RaceLevel::playerCar;
    EXPECT_EQ(r.c().car.get(), &car);
    EXPECT_EQ(r.c().opponentCar.get(), RaceLevel::opponentCar.get());
    EXPECT_EQ(r.c().textGear->text, "1");
    EXPECT_EQ(r.c().textSpeed->text, "0");
    EXPECT_EQ(r.c().textRPM->text, std::to_string(car.GetCurrentRPM()));
    EXPECT_EQ(r.c().timeText->text, "0");
    // Only the sign is checked, since the exact index depends on the car's idle rpm.
    EXPECT_LT(r.c().coveredEndIndex, 0);
    EXPECT_FALSE(Cluster::shiftGreen);
    for (auto& bar : r.c().bars) EXPECT_EQ(bar->color, kUnlit);
    EXPECT_EQ(r.c().textRPM->color, kCyan);
}

TEST_F(ClusterTest, BarsAreClonedUnderTheSamplesParent23PixelsApartAndTheSampleHidden) {
    ClusterRig r;
    const Cluster& c = *r.cluster;
    // The sample sits at canvas x 640 - 122.4 = 517.6; half the 1280-wide canvas is 640.
    EXPECT_EQ(c.barsStartX, 517 - 640);
    ASSERT_EQ(c.bars.size(), 4u);
    host::GameObject* tacho = r.h.find("Tacho");
    for (size_t i = 0; i < 4; ++i) {
        host::GameObject& bar = c.bars[i]->gameObject();
        EXPECT_NE(&bar, &c.barSample->gameObject());
        EXPECT_EQ(bar.transform().parent(), &tacho->transform());
        auto* rect = bar.getComponent<host::UiRect>();
        // The clones do not keep the sample's size of 10 by 10. At 18 wide and 23 apart they leave
        // gaps of 5.
        EXPECT_EQ(rect->size(), (host::Vec2{18, 18}));
        // The start of -123 is 517 - 640, which puts the four bars at -123, -100, -77 and -54.
        EXPECT_EQ(rect->anchoredPosition(), (host::Vec2{-123.0f + 23.0f * float(i), 40.0f}));
        EXPECT_TRUE(c.bars[i]->enabled);
    }
    EXPECT_FALSE(c.barSample->enabled);
}

TEST_F(ClusterTest, DialMarkersAndNeedleScaleFollowTheCarsCurve) {
    ClusterRig r("CasualRace", [](Car& car) {
        // The curve ends at 7000 rpm, and the expected top of the dial is 7250. Both markers and
        // the needle depend on this, so a change to the scale moves all three.
        car.engineTorqueCurve = TorqueCurve({1000, 4000, 7000}, {200, 300, 250});
        car.bestRPM = 6500;
    });
    EXPECT_EQ(r.c().maxRPM, 7250);
    EXPECT_FLOAT_EQ(r.c().RedAngle, 8.75f);
    EXPECT_FLOAT_EQ(r.c().GreenAngle, 15.75f);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product. The limit of 0.99999 lets the two differ by about half a degree.
    auto near = [](host::Quat a, host::Quat b) {
        return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 0.99999f;
    };
    EXPECT_TRUE(near(r.h.find("RedLine")->transform().rotation(), host::Quat::euler(0, 0, 8.75f)));
    EXPECT_TRUE(near(r.h.find("GreenLine")->transform().rotation(), host::Quat::euler(0, 0, 15.75f)));
    // The needle follows the idle engine on that scale.
    r.h.stepOnce();
    const float rpm = static_cast<float>(RaceLevel::playerCar->GetCurrentRPM());
    // The scale runs from +92 degrees at 0 rpm to -92 at 7250, so 3625 rpm would stand at 0.
    const float angle = 92.0f - 184.0f * rpm / 7250.0f;
    EXPECT_TRUE(near(r.h.find("Needle")->transform().rotation(), host::Quat::euler(0, 0, angle)));
}

struct DotCase {
    double length;
    float playerZ, opponentZ;
    float playerDot, opponentDot;
};

// The cars drive towards negative z, and a dot stands at -z / length * 1000: 201 of 402 gives 500,
// and 100.5 of 402 gives 250.
TEST_F(ClusterTest, ProgressDotsRunFrom0To1000OverTheRaceDistance) {
    const std::vector<DotCase> table = {
        {402.0, -201.0f, -402.0f, 500.0f, 1000.0f},
        {402.0, 0.0f, -100.5f, 0.0f, 250.0f},
        {804.0, -201.0f, -804.0f, 250.0f, 1000.0f},
    };
    for (const DotCase& k : table) {
        rig::resetStatics();
        // Set after the reset, which could otherwise undo it, and before the rig is built, so that
        // the screen's set-up already sees this row's length.
        LevelMenu::length = k.length;
        ClusterRig r;
        RaceLevel::playerCar->gameObject().transform().setPosition({-12, 0, k.playerZ});
        RaceLevel::opponentCar->gameObject().transform().setPosition({-9, 0, k.opponentZ});
        r.h.stepOnce();
        EXPECT_FLOAT_EQ(r.c().dotDistance, k.playerDot) << k.length << " " << k.playerZ;
        EXPECT_FLOAT_EQ(r.c().opponentDotDistance, k.opponentDot) << k.length << " " << k.opponentZ;
        EXPECT_EQ(r.c().PlayerDot->gameObject().transform().localPosition(), (host::Vec3{k.playerDot, 0, 0}));
        EXPECT_EQ(r.c().OpponentDot->gameObject().transform().localPosition(),
                  (host::Vec3{k.opponentDot, 0, 0}));
    }
}

TEST_F(ClusterTest, RaceTimeShowsInTheShortFloatForm) {
    ClusterRig r;
    const std::vector<std::pair<float, std::string>> table = {
        {0.0f, "0"}, {10.5f, "10.5"}, {9.87654321f, "9.876543"}, {12.345678f, "12.34568"}, {3.2f, "3.2"}};
    for (const auto& [t, text] : table) {
        Race::playerTimeCurrent = t;
        // Called directly, with no frame in between that could change the time just written.
        r.c().UpdateText();
        EXPECT_EQ(r.c().timeText->text, text);
    }
}

TEST_F(ClusterTest, OnTheStoryScreenTheCarsComeFromTheStoryStatics) {
    ClusterRig r("StoryRace");
    // Without this, two null references would compare equal below and the test would pass without
    // any cars.
    ASSERT_TRUE(RaceLevelStory::playerCar);
    EXPECT_EQ(r.c().car.get(), RaceLevelStory::playerCar.get());
    EXPECT_EQ(r.c().opponentCar.get(), RaceLevelStory::opponentCar.get());
    EXPECT_EQ(r.c().sceneName, "StoryRace");
}

// The inner block destroys the rig together with its host. 6000 rpm at best rpm 5800 is L = 3, so
// the flag was true, and being static it keeps that value until something writes it again.
TEST_F(ClusterTest, ShiftGreenOutlivesTheScreen) {
    {
        ClusterRig r;
        r.c().ShowShiftLight(6000, 5800);
    }
    EXPECT_TRUE(Cluster::shiftGreen);
}

} // namespace
