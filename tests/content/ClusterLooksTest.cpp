// The cluster's looks on a real race screen: the dial's scale follows the car and the
// needle, the gear readout says "N" on the line while the design's reading stays, and
// every up-shift the gearbox takes is graded at the press.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/ClusterDial.h"
#include "content/ShiftFeedback.h"
#include "race/RaceScreenFixture.h"
#include "vehicle/ShiftLight.h"

namespace {

using content::ShiftFeedback;
using Grade = ShiftFeedback::Grade;

class ClusterLooks : public ::testing::Test, public RaceScreenFixture {
protected:
    Cluster* cluster() { return component<Cluster>(content::raceNames::cluster); }
    float angleOf(const std::string& name) {
        host::GameObject* o = h.find(name);
        return o ? o->transform().eulerAngles().z : NAN;
    }
    /// Runs until the shift light turns green (or `seconds` pass); true when it did.
    /// A quick finger on shift-up: down for a few frames, so fixed steps see it.
    void shiftUp() {
        press("PlayerPressShiftUp");
        run(0.05);
        release("PlayerPressShiftUp");
    }
    bool runToGreen(double seconds) {
        for (int i = 0; i < int(seconds * 60.0); ++i) {
            frame();
            if (Cluster::shiftGreen) return true;
        }
        return false;
    }
};

float normalised(float degrees) {
    return std::remainder(degrees, 360.0f);
}

TEST_F(ClusterLooks, TheScaleFollowsTheCarAndTheNeedle) {
    h.loadScreen("CasualRace");
    frame();
    const Cluster* c = cluster();
    ASSERT_NE(c, nullptr);
    ASSERT_GT(c->maxRPM, 0);
    // A tick every 500 RPM up to the end of the scale, a numeral every 1000.
    for (std::int32_t rpm = 0; rpm <= c->maxRPM; rpm += 500) {
        SCOPED_TRACE(rpm);
        EXPECT_NE(h.find("Tick" + std::to_string(rpm)), nullptr);
        if (rpm % 1000 == 0) {
            const host::Text* n = text("Numeral" + std::to_string(rpm / 1000));
            ASSERT_NE(n, nullptr);
            EXPECT_EQ(n->text, std::to_string(rpm / 1000));
        }
    }
    EXPECT_EQ(h.find("Tick" + std::to_string((c->maxRPM / 500 + 1) * 500)), nullptr);
    // The needle at a tick's speed points where the tick stands.
    for (float rpm : {0.0f, 3000.0f, 6000.0f}) {
        ShowVelocity::ShowRPM(rpm, 0.0f, float(c->maxRPM));
        EXPECT_NEAR(normalised(angleOf("Needle")), normalised(angleOf("Tick" + std::to_string(int(rpm)))),
                    0.01f)
            << rpm;
    }
    // The green band lies inside the shift light's window, the red one past the limiter.
    const ShiftLight::RpmWindow w = ShiftLight::greenWindow(c->car->bestRPM, c->spacingRPM);
    const float low = content::ClusterDial::angleOf(float(w.low), float(c->maxRPM));
    const float high = content::ClusterDial::angleOf(float(w.high + 1), float(c->maxRPM));
    const float green = normalised(angleOf("GreenBand0"));
    EXPECT_LE(green, low);
    EXPECT_GE(green, high);
    const float red = normalised(angleOf("RedBand0"));
    EXPECT_LE(red, content::ClusterDial::angleOf(float(c->car->GetMaximumRPM()), float(c->maxRPM)));
}

TEST_F(ClusterLooks, TheGearReadsNOnTheLineAndTheCarsGearOnceMoving) {
    h.loadScreen("CasualRace");
    run(1.0);
    // The design's reading is first gear in neutral; the dial shows N.
    EXPECT_EQ(text("textGear")->text, "1");
    EXPECT_EQ(text("GearDisplay")->text, "N");
    run(5.0); // past green
    ASSERT_GT(RaceLevel::playerCar->GetCurrentDistance(), 0.0);
    EXPECT_EQ(text("GearDisplay")->text, text("textGear")->text);
}

TEST_F(ClusterLooks, ShiftsAreGradedByTheLight) {
    struct Case {
        std::int32_t rpm;
        bool green;
        Grade grade;
    };
    // bestRPM 5800: the window is 6000 to 6249 RPM.
    const Case cases[] = {{6000, true, Grade::Perfect}, {5999, false, Grade::Good},
                          {4000, false, Grade::Good},   {6249, false, Grade::Good},
                          {6250, false, Grade::Late},   {7000, false, Grade::Late}};
    for (const Case& c : cases)
        EXPECT_EQ(ShiftFeedback::GradeOf(c.rpm, 5800, c.green, 250), c.grade) << c.rpm;
    EXPECT_STREQ(ShiftFeedback::TextOf(Grade::Perfect), "PERFECT SHIFT");
    EXPECT_STREQ(ShiftFeedback::TextOf(Grade::Good), "GOOD");
    EXPECT_STREQ(ShiftFeedback::TextOf(Grade::Late), "LATE");
}

TEST_F(ClusterLooks, APressOnTheLightShowsPerfectShiftAndAnEarlyOneGood) {
    h.loadScreen("CasualRace");
    // On the line a press moves no gear and shows nothing.
    run(1.0);
    shiftUp();
    run(0.5);
    EXPECT_EQ(text("ShiftGrade")->text, "");

    // Into first gear, past the launch (the revs rise through the window in neutral
    // while the gearbox engages, and a press then moves nothing).
    while (RaceLevel::playerCar->GetCurrentGearActual() < 1 ||
           !(RaceLevel::playerCar->GetCurrentDistance() > 0.0))
        frame();
    run(0.4); // the gearbox takes no shift within 0.3 s of the last
    ASSERT_TRUE(runToGreen(20.0));
    const int perfect = Race::perfectShifts;
    shiftUp();
    run(0.1);
    EXPECT_EQ(Race::perfectShifts, perfect + 1);
    EXPECT_EQ(text("ShiftGrade")->text, "PERFECT SHIFT");
    EXPECT_TRUE(component<host::Image>("ShiftFlash")->enabled);
    run(1.0);
    EXPECT_EQ(text("ShiftGrade")->text, "");
    EXPECT_FALSE(component<host::Image>("ShiftFlash")->enabled);

    // Straight after the shift the engine is far below the window.
    shiftUp();
    run(0.1);
    EXPECT_EQ(text("ShiftGrade")->text, "GOOD");
}

} // namespace
