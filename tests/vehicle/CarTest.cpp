// The Car component in a real headless host: preparation, motion, wheels and sound,
// cloning from the templates, and a whole quarter-mile run of the stock car.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/CarTemplates.h"
#include "host/Host.h"
#include "vehicle/Car.h"

namespace {

// A host with the car templates and a few empty screens; cars are cloned into the
// current screen as the placements do it. "StockCar" is a template of the Car's own
// stock values on 0.3 m wheels, so these cases do not move with the models' tuning.
struct CarScene : ::testing::Test {
    host::Host h;

    void SetUp() override {
        content::registerCarTemplates(h);
        h.registerTemplate("StockCar", [](host::Host& hh, host::GameObject& root) {
            content::buildCar(hh, root, "BMW_E30", 0.3f);
        });
        for (const char* s : {"CasualRace", "StoryRace", "Garage", "Upgrades"})
            h.registerScreen(s, [](host::Host&) {});
        h.loadScreen("CasualRace");
    }
    Car& clone(const char* templateName = "StockCar", host::Vec3 at = {-12, 0, 0}) {
        host::GameObject* tpl = h.loadTemplate(templateName);
        EXPECT_TRUE(tpl) << templateName;
        return *h.instantiate(*tpl, at, host::Quat::identity()).getComponent<Car>();
    }
    static void controls(Car& car, double throttle, double up, double down) {
        car.SetControlsThrottle(throttle);
        car.SetControlsShiftUp(up);
        car.SetControlsShiftDown(down);
    }
    /// Full throttle until the car is in `gear`, shifting up above 5000 RPM.
    void driveToGear(Car& car, int gear) {
        for (int i = 0; i < 3000 && car.GetCurrentGearActual() < gear; ++i) {
            controls(car, 1, car.GetCurrentRPM() > 5000 ? 1 : 0, 0);
            h.stepOnce();
        }
        ASSERT_EQ(car.GetCurrentGearActual(), gear);
    }
};

bool isInside(const host::GameObject& o, const host::GameObject& root) {
    return o.transform().isChildOf(root.transform());
}

} // namespace

TEST_F(CarScene, PreparesOnItsFirstPassFromItsFields) {
    Car& car = clone();
    EXPECT_FALSE(car.IsPrepared());
    // Before preparation the readings of the engine's range come from the curve it will use.
    EXPECT_EQ(car.GetMaximumRPM(), 5500);
    EXPECT_EQ(car.GetMinRPM(), 1000);
    h.stepOnce();
    ASSERT_TRUE(car.IsPrepared());
    EXPECT_EQ(car.GetWheelRadius(), 0.3f);
    EXPECT_EQ(car.GetDrivetrain().transmission.GetNumberOfGears(), 4);
    EXPECT_DOUBLE_EQ(car.GetDrivetrain().differential.GetGearRatioFinalDrive(), 2.73 - 2.73 * 0.0);
    EXPECT_EQ(car.GetResistance().vehicleMass, 1500.0);
    EXPECT_EQ(car.GetResistance().rollingFrictionCoefficient, 0.02);
    EXPECT_EQ(car.GetRedlineRPM(), 5800);
}

TEST_F(CarScene, WithoutControlsACarStandsStillForever) {
    Car& car = clone();
    const host::Vec3 start = car.gameObject().transform().position();
    for (int i = 0; i < 500; ++i) h.stepOnce();
    EXPECT_EQ(car.GetVelocity(), 0.0);
    EXPECT_EQ(car.GetCurrentSpeedKMH(), 0);
    EXPECT_EQ(car.GetCurrentGearActual(), 1);
    EXPECT_EQ(car.GetCurrentGearReading(), 1);
    EXPECT_EQ(car.GetCurrentRPM(), 1000);
    EXPECT_EQ(car.GetCurrentDistance(), 0.0);
    EXPECT_EQ(car.gameObject().transform().position(), start);
}

TEST_F(CarScene, LevelsGivenAfterPreparationHaveNoEffect) {
    Car& stock = clone("StockCar", {-12, 0, 0});
    Car& late = clone("StockCar", {-9, 0, 0});
    Car& early = clone("StockCar", {-6, 0, 0});
    auto magic = [](Car& c) {
        c.engineTuning = EngineTuning(TuningType::Level6MagicSpec);
        c.transmissionTuning = TransmissionTuning(TuningType::Level6MagicSpec);
        c.transmissionGearsTuning = TransmissionGearsTuning(GearsTuningType::ShortDragSpec);
        c.differentialTuning = DifferentialTuning(TuningType::Level6MagicSpec);
        c.bodyTuning = BodyTuning(TuningType::Level6MagicSpec);
        c.tiresTuning = TiresTuning(TuningType::Level6MagicSpec);
        c.vehicleMass = 500.0f;
        c.drivetrainGearRatios = {5.0};
    };
    magic(early);
    h.stepOnce(); // all three prepare
    magic(late);
    for (int i = 0; i < 200; ++i) {
        for (Car* c : {&stock, &late, &early}) controls(*c, 1, 0, 0);
        h.stepOnce();
    }
    EXPECT_EQ(late.GetCurrentDistance(), stock.GetCurrentDistance());
    EXPECT_EQ(late.GetCurrentRPM(), stock.GetCurrentRPM());
    EXPECT_GT(early.GetCurrentDistance(), stock.GetCurrentDistance() + 1.0);
    // The template keeps its stock values; the clones had their own copies.
    EXPECT_EQ(h.loadTemplate("StockCar")->getComponent<Car>()->engineTuning.type, TuningType::Level0Stock);
}

TEST_F(CarScene, ACloneDrivesItsOwnObjects) {
    host::GameObject* tpl = h.loadTemplate("Nissan_GTR_R34");
    ASSERT_TRUE(tpl);
    Car& original = *tpl->getComponent<Car>();
    Car& car = clone("Nissan_GTR_R34");
    host::GameObject& root = car.gameObject();
    ASSERT_EQ(car.vehicleRoot.get(), &root);
    for (host::MeshRenderer* w :
         {car.wheelMeshLF.get(), car.wheelMeshLR.get(), car.wheelMeshRF.get(), car.wheelMeshRR.get()}) {
        ASSERT_TRUE(w);
        EXPECT_TRUE(isInside(w->gameObject(), root));
        EXPECT_FALSE(w->gameObject().isTemplate());
    }
    EXPECT_NE(car.wheelMeshLF.get(), original.wheelMeshLF.get());
    ASSERT_EQ(car.bodyMesh.size(), 1u);
    EXPECT_TRUE(isInside(car.bodyMesh[0]->gameObject(), root));
    ASSERT_EQ(car.tireParticleSystems.size(), 2u);
    for (auto& s : car.tireParticleSystems) EXPECT_TRUE(isInside(s->gameObject(), root));
    ASSERT_TRUE(car.vehicleCamera);
    EXPECT_TRUE(isInside(car.vehicleCamera->gameObject(), root));
    ASSERT_TRUE(car.ThrottleSound);
    EXPECT_EQ(&car.ThrottleSound->gameObject(), &root);

    // Driving moves and spins the clone only.
    const host::Quat tplWheel = original.wheelMeshLF->gameObject().transform().localRotation();
    driveToGear(car, 2);
    EXPECT_LT(root.transform().position().z, -1.0f);
    EXPECT_EQ(tpl->transform().position().z, 0.0f);
    EXPECT_EQ(original.wheelMeshLF->gameObject().transform().localRotation().w, tplWheel.w);
    EXPECT_NE(car.wheelMeshLF->gameObject().transform().localRotation().w, tplWheel.w);
    EXPECT_FLOAT_EQ(root.transform().position().z, float(-12.0 * 0 - car.GetCurrentDistance()));
}

TEST_F(CarScene, CameraSwitchTurnsTheListenerToo) {
    Car& car = clone();
    host::AudioListener* ear = car.vehicleCamera->gameObject().getComponent<host::AudioListener>();
    ASSERT_TRUE(ear);
    car.DisableCamera();
    EXPECT_FALSE(car.vehicleCamera->enabled);
    EXPECT_FALSE(ear->enabled);
    car.EnableCamera();
    EXPECT_TRUE(car.vehicleCamera->enabled);
    EXPECT_TRUE(ear->enabled);
    // Without a camera (gone with its object) the switch does nothing.
    h.destroy(car.vehicleCamera->gameObject());
    car.DisableCamera();
    car.EnableCamera();
}

TEST_F(CarScene, EngineSoundPlaysOnlyInTheRaceScreensAndFollowsTheRPM) {
    struct Case {
        const char* screen;
        bool plays;
    } cases[] = {{"CasualRace", true}, {"StoryRace", true}, {"Garage", false}, {"Upgrades", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        h.loadScreen(c.screen);
        Car& car = clone();
        EXPECT_FALSE(car.ThrottleSound->isPlaying());
        h.stepOnce();
        EXPECT_EQ(car.ThrottleSound->isPlaying(), c.plays);
        EXPECT_EQ(car.ThrottleSound->volume, 0.45f);
        EXPECT_FLOAT_EQ(car.ThrottleSound->pitch, 0.8f); // idle, 1000 RPM
        for (int i = 0; i < 300; ++i) {
            controls(car, 1, 0, 0);
            h.stepOnce();
            EXPECT_EQ(car.ThrottleSound->pitch, float(car.GetCurrentRPM()) / 2000.0f + 0.3f);
        }
        EXPECT_GT(car.ThrottleSound->pitch, 2.5f); // above 4400 RPM by now
    }
}

TEST_F(CarScene, InTheGearsLimitTheSpeedHoldsAtTheLimit) {
    Car& car = clone();
    h.stepOnce();
    const double limit = car.GetDrivetrain().GetMaxVelocityAtCurrentGear(0.3f);
    for (int i = 0; i < 800; ++i) {
        controls(car, 1, 0, 0);
        h.stepOnce();
    }
    EXPECT_EQ(car.GetVelocity(), double(float(limit)));
    EXPECT_NEAR(car.GetDrivetrain().GetCurrentRpm(), 5500.0, 0.01);
    EXPECT_EQ(car.GetCurrentSpeedKMH(), 80);
}

TEST_F(CarScene, AShiftDownAboveTheLowerGearsLimitBrakesToItAtOnce) {
    // The stock car never gets past third gear's limit in fourth (drag wins first), so
    // this drops from second to first instead: same rule, first gear's 22.29 m/s.
    Car& car = clone();
    driveToGear(car, 2);
    for (int i = 0; car.GetVelocity() < 30.0 && i < 5000; ++i) {
        controls(car, 1, 0, 0);
        h.stepOnce();
    }
    ASSERT_GT(car.GetVelocity(), 22.3);
    controls(car, 1, 0, 1);
    h.stepOnce();
    ASSERT_EQ(car.GetCurrentGearActual(), 1);
    EXPECT_EQ(car.GetVelocity(), double(float(car.GetDrivetrain().GetMaxVelocityAtCurrentGear(0.3f))));
    EXPECT_NEAR(car.GetVelocity(), 22.29, 0.005);
    EXPECT_EQ(car.GetCurrentSpeedKMH(), 80);
}

TEST_F(CarScene, RollingInNeutralShowsNeutralThenBurnsOutAtRest) {
    Car& car = clone();
    driveToGear(car, 2);
    // Drop to neutral: two shifts down, each after the delay.
    while (car.GetCurrentGearActual() != 0) {
        controls(car, 0, 0, 1);
        h.stepOnce();
    }
    controls(car, 0, 0, 0);
    h.stepOnce();
    ASSERT_GT(car.GetCurrentSpeedKMH(), 0);
    EXPECT_EQ(car.GetCurrentGearReading(), 0);
    const double v = car.GetVelocity();
    h.stepOnce();
    EXPECT_LT(car.GetVelocity(), v); // drag and rolling friction, no drive
    int steps = 0;
    while (car.GetVelocity() > 0.0 && steps++ < 20000) h.stepOnce();
    ASSERT_EQ(car.GetVelocity(), 0.0);
    EXPECT_EQ(car.GetCurrentGearReading(), 1);

    // Revving in neutral at rest: the rear wheels smoke, the front ones stay still.
    const host::Quat front = car.wheelMeshLF->gameObject().transform().localRotation();
    const double parkedAt = car.GetCurrentDistance();
    for (int i = 0; i < 200; ++i) {
        controls(car, 1, 0, 0);
        h.stepOnce();
    }
    EXPECT_EQ(car.GetCurrentRPM(), 5500);
    EXPECT_NEAR(car.tireParticleSystems[0]->emissionRate, 204.545f, 0.001f);
    EXPECT_NEAR(car.tireParticleSystems[1]->emissionRate, 204.545f, 0.001f);
    EXPECT_EQ(car.wheelMeshLF->gameObject().transform().localRotation().w, front.w);
    EXPECT_EQ(car.GetCurrentDistance(), parkedAt);
    EXPECT_EQ(car.GetCurrentGearReading(), 1);
    // Engaging first stops the smoke.
    controls(car, 1, 1, 0);
    h.stepOnce();
    EXPECT_EQ(car.tireParticleSystems[0]->emissionRate, 0.0f);
}

TEST_F(CarScene, ACarWithoutAWheelToMeasureStaysPut) {
    Car& car = clone();
    car.wheelMeshLF.reset();
    for (int i = 0; i < 50; ++i) {
        controls(car, 1, 0, 0);
        h.stepOnce();
    }
    EXPECT_EQ(car.GetCurrentDistance(), 0.0);
    EXPECT_EQ(car.GetCurrentRPM(), 0);
    ASSERT_FALSE(h.log().lines().empty());
    EXPECT_EQ(h.log().lines().back().rfind("VEHICLE: ", 0), 0u);
}

TEST(CarReadings, SpeedRoundsToTheNearestKmHWithTiesToEven) {
    struct Case {
        double kmh;
        int shown;
    } cases[] = {{99.5, 100}, {100.5, 100}, {101.5, 102}, {0.5, 0}, {1.5, 2}, {99.49, 99}, {100.0, 100}};
    for (const Case& c : cases) EXPECT_EQ(Car::SpeedKMH(c.kmh / 3.6), c.shown) << c.kmh;
    EXPECT_EQ(Car::SpeedKMH(27.78), 100);
    EXPECT_EQ(Car::SpeedKMH(0.0), 0);
}

TEST(CarReadings, RangeReadingsAreTruncated) {
    Car car;
    car.engineTorqueCurve = TorqueCurve({999.9, 5500.5}, {100, 200});
    EXPECT_EQ(car.GetMaximumRPM(), 5500);
    EXPECT_EQ(car.GetMinRPM(), 999);
}

// The stock car on 0.3 m wheels, shifting up whenever the last step's RPM is above 5400,
// over 402 m with 0.02 s steps.
//
// By hand, first steps (force = 200 × 2.84 × 0.87 × 2.73 × 0.90 / 0.3f = 4047.17 N while
// the engine sits at idle; Δt = 0.02f = 0.0199999996):
//   step 1: v = 0, no resistance; a = 4047.17 / 1500 = 2.69811; v = 0.0539623; s = 0.00107925 m
//   step 2: drag −0.00114 N, rolling −294 N; a = 2.50211; v = 0.1040045; s = 0.00315934 m
//   step 3: drag −0.00422 N; a = 2.50211; v = 0.1540467; s = 0.00624027 m
// First gear tops out at 22.29 m/s (80 km/h); 5400 RPM there is 5400/5500 of it, about
// 21.9 m/s, reached after ~6.6 s: the shift-up to second comes at step 333. In second the
// engine never passes 5400 RPM again before the line (second tops out at 147 km/h), so
// the car crosses 402 m in second, at step 854 (17.08 s), doing 142 km/h.
TEST(CarRun, StockCarQuarterMile) {
    host::Host h;
    h.time().setFixedDeltaTime(0.02f);
    h.registerScreen("Strip", [](host::Host&) {});
    h.loadScreen("Strip");
    host::GameObject& root = h.createObject("Car");
    Car& car = content::buildCar(h, root, "default", 0.3f);

    const double expectDistance[3] = {0.001079245334582507, 0.0031593357810526523, 0.006240270594352393};
    std::vector<int> shiftSteps;
    int step = 0, gear = 1, time100Step = 0;
    while (car.GetCurrentDistance() < 402.0 && step < 5000) {

        car.SetControlsThrottle(1.0);
        car.SetControlsShiftUp(car.GetCurrentRPM() > 5400 ? 1.0 : 0.0);
        car.SetControlsShiftDown(0.0);
        h.stepOnce();
        ++step;
        if (step <= 3) {
            EXPECT_NEAR(car.GetCurrentDistance(), expectDistance[step - 1], 1e-15) << step;
        }
        if (car.GetCurrentGearActual() != gear) {
            gear = car.GetCurrentGearActual();
            shiftSteps.push_back(step);
        }
        if (car.GetCurrentSpeedKMH() == 100) time100Step = step;
    }
    EXPECT_EQ(shiftSteps, std::vector<int>{333});
    EXPECT_EQ(step, 854);
    EXPECT_EQ(car.GetCurrentGearActual(), 2);
    EXPECT_EQ(car.GetCurrentSpeedKMH(), 142);
    EXPECT_NEAR(car.GetCurrentDistance(), 402.36278150462817, 1e-9);
    EXPECT_EQ(time100Step, 466);
    EXPECT_NEAR(root.transform().position().z, -402.36f, 0.01f);
}
