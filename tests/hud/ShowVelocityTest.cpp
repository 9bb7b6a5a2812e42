// The tachometer needle and the plain text readout.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hud/PlayerOutput.h"
#include "hud/ShowVelocity.h"
#include "race/RaceRig.h"

namespace {

// The sign of a quaternion does not change its rotation, so only the size of the dot product
// counts; near 1 means nearly the same turn.
bool sameRotation(host::Quat a, host::Quat b) {
    return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 0.99999f;
}

class ShowVelocityTest : public ::testing::Test {
protected:
    void SetUp() override { rig::resetStatics(); }
    void TearDown() override { rig::resetStatics(); }
    host::Host h;
};

struct NeedleCase {
    float rpm, min, max, angle;
};

// The angle is 92 - 184 * (rpm - min) / (max - min), with the fraction held between 0 and 1. For
// 1812.5 of 7250 that is 92 - 184 * 0.25 = 46. An empty range would divide by zero, so it gives 92
// whatever the rpm, even for 10 on 5..5.
TEST_F(ShowVelocityTest, NeedleSweepsFromPlus92ToMinus92AndClamps) {
    host::GameObject& needle = h.createObject("Needle");
    needle.addComponent<ShowVelocity>();
    h.stepOnce();
    // ShowRPM is static and finds its needle through thisSpeedo, so the table means nothing unless
    // this component is the one registered.
    ASSERT_EQ(ShowVelocity::thisSpeedo.get(), needle.getComponent<ShowVelocity>());
    const std::vector<NeedleCase> table = {
        {0, 0, 7250, 92},    {3625, 0, 7250, 0},     {7250, 0, 7250, -92},   {9000, 0, 7250, -92},
        {-500, 0, 7250, 92}, {1812.5f, 0, 7250, 46}, {3000, 3000, 3000, 92}, // min == max: at rest
        {10, 5, 5, 92},
    };
    for (const NeedleCase& k : table) {
        ShowVelocity::ShowRPM(k.rpm, k.min, k.max);
        EXPECT_TRUE(sameRotation(needle.transform().rotation(), host::Quat::euler(0, 0, k.angle)))
            << k.rpm << " on " << k.min << ".." << k.max;
    }
}

TEST_F(ShowVelocityTest, WithoutANeedleNothingMoves) {
    host::GameObject& needle = h.createObject("Needle");
    needle.addComponent<ShowVelocity>();
    // Lets the needle register first, so that the check after destroy shows the static being
    // cleared and not merely never set.
    h.stepOnce();
    h.destroy(needle);
    EXPECT_FALSE(ShowVelocity::thisSpeedo);
    ShowVelocity::ShowRPM(1000, 0, 7250); // the needle's screen is gone: no effect, no crash
}

TEST_F(ShowVelocityTest, PlayerOutputReadsACarInNeutralAtRest) {
    rig::registerPlainCar(h);
    host::GameObject& carObject = h.instantiate(*h.loadTemplate("PlainCar"), {}, host::Quat::identity());
    Car& car = *carObject.getComponent<Car>();
    auto& out = h.createObject("Readout").addComponent<PlayerOutput>();
    out.playerCar = &car;
    out.textSpeed = &h.createObject("Speed").addComponent<host::Text>();
    out.textRPM = &h.createObject("RPM").addComponent<host::Text>();
    out.textGear = &h.createObject("Gear").addComponent<host::Text>();
    car.SetControlsShiftDown(1.0); // drops to neutral once the shift delay has passed
    // Thirty frames outlast the shift delay; the assert below stops the test if the car has not
    // reached neutral.
    for (int i = 0; i < 30; ++i) h.stepOnce();
    ASSERT_EQ(car.GetCurrentGearActual(), 0);
    EXPECT_EQ(out.textSpeed->text, "0 KM/H");
    EXPECT_EQ(out.textRPM->text, std::to_string(car.GetMinRPM()) + " RPM");
    EXPECT_EQ(out.textGear->text, "0 GEAR"); // the engaged gear, not the cluster's reading of 1
    EXPECT_EQ(car.GetCurrentGearReading(), 1);
}

} // namespace
