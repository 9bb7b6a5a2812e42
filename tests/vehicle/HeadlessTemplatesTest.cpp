// The car templates the tools race (no body meshes made) drive exactly as the game's:
// the same wheels, the same state after every step of a launch, the shifts and the run
// to the half mile.
#include <gtest/gtest.h>

#include <cstring>

#include "content/CarTemplates.h"
#include "host/Host.h"
#include "vehicle/Car.h"

namespace {

struct TemplateRun {
    host::Host h;
    Car* car = nullptr;
    explicit TemplateRun(void (*registerTemplates)(host::Host&), const char* model) {
        registerTemplates(h);
        h.registerScreen("Race", [](host::Host&) {});
        h.loadScreen("Race");
        if (host::GameObject* tpl = h.loadTemplate(model))
            car = h.instantiate(*tpl, {}, host::Quat::identity()).getComponent<Car>();
    }
    void step() {
        car->SetControlsThrottle(1.0);
        car->SetControlsShiftUp(car->GetCurrentRPM() > car->bestRPM ? 1.0 : 0.0);
        car->SetControlsShiftDown(0.0);
        h.stepOnce();
    }
};

bool same(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(HeadlessTemplates, DriveBitForBitAsTheGamesOwn) {
    for (const char* model : {"BMW_E30", "Nissan_GTR_R32", "Bugatti_Chiron", "none"}) {
        SCOPED_TRACE(model);
        TemplateRun full(&content::registerCarTemplates, model),
            bare(&content::registerHeadlessCarTemplates, model);
        ASSERT_TRUE(full.car && bare.car);
        EXPECT_TRUE(full.car->bodyMesh.front()->mesh());
        EXPECT_FALSE(bare.car->bodyMesh.front()->mesh()); // nothing made that is not drawn
        int steps = 0;
        for (; steps < 5000 && full.car->GetCurrentDistance() < 804.0; ++steps) {
            full.step();
            bare.step();
            ASSERT_TRUE(same(full.car->GetCurrentDistance(), bare.car->GetCurrentDistance())) << steps;
            ASSERT_TRUE(same(full.car->GetVelocity(), bare.car->GetVelocity())) << steps;
            ASSERT_EQ(full.car->GetCurrentRPM(), bare.car->GetCurrentRPM()) << steps;
            ASSERT_EQ(full.car->GetCurrentGearActual(), bare.car->GetCurrentGearActual()) << steps;
        }
        EXPECT_GE(full.car->GetCurrentDistance(), 804.0);
    }
}

} // namespace
