// Every car template the game loads exists, carries a wired Car and takes its physics
// values from the table.
#include <gtest/gtest.h>

#include "content/CarTemplates.h"
#include "host/Host.h"
#include "vehicle/Car.h"
#include "vehicle/ShiftLight.h"

// Loads each name and holds its Car against the table row of the same name. The ASSERT checks
// guard the pointers and indexes used right after them; a failing one ends the whole test, so
// later names go unchecked, and the trace tells which name it was.
TEST(CarTemplates, EveryNameTheGameLoadsCarriesAWiredCar) {
    host::Host h;
    content::registerCarTemplates(h);
    // A new table row needs its name added here, or the size check at the end fails. "none" is
    // held to the same checks as the others.
    const char* names[] = {"Ford_gran_torino_1974",
                           "Ford_Gran_Torino_1974",
                           "Ford_Gran_Torino",
                           "Ford_crown_victoria_lx_1998",
                           "BMW_E30",
                           "Nissan_GTR_R32",
                           "shelby_gt500_1967",
                           "Toyota_Supra_Mk4",
                           "Nissan_GTR_R34",
                           "Ford_Mustang_GT350",
                           "Dodge_Challenger",
                           "Aston_Martin_One",
                           "Chevrolet_Corvette_C7",
                           "Nissan_GTR_R35",
                           "Ferrari_458_Italia",
                           "Lamborghini_Aventador_Sport",
                           "Bugatti_Chiron",
                           "Koenigsegg_Agera_One1",
                           "none"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        host::GameObject* tpl = h.loadTemplate(name);
        ASSERT_TRUE(tpl);
        Car* car = tpl->getComponent<Car>();
        ASSERT_TRUE(car);
        // The root has to be the template's own object, not a child of it or another template's.
        EXPECT_EQ(car->vehicleRoot.get(), tpl);
        ASSERT_EQ(car->bodyMesh.size(), 1u);
        EXPECT_TRUE(car->bodyMesh[0]->gameObject().getComponent<host::MeshHolder>());
        for (host::MeshRenderer* w : {car->wheelMeshLF.get(), car->wheelMeshLR.get(), car->wheelMeshRF.get(),
                                      car->wheelMeshRR.get()}) {
            ASSERT_TRUE(w);
            ASSERT_TRUE(w->mesh());
            // Half the height of the wheel's bounds is its radius, so the mesh and the table have
            // to agree; a wheel drawn at another size would fail.
            EXPECT_NEAR(w->worldBounds().size().y / 2.0f, content::carPhysics(name)->wheelRadius,
                        1e-6f); // the measured radius
        }
        // Front wheels ahead (towards -z) of the rear ones, left ones on the left.
        EXPECT_LT(car->wheelMeshLF->gameObject().transform().position().z,
                  car->wheelMeshLR->gameObject().transform().position().z);
        EXPECT_LT(car->wheelMeshLF->gameObject().transform().position().x,
                  car->wheelMeshRF->gameObject().transform().position().x);
        ASSERT_TRUE(car->vehicleCamera);
        EXPECT_TRUE(car->vehicleCamera->gameObject().getComponent<host::AudioListener>());
        ASSERT_EQ(car->tireParticleSystems.size(), 2u);
        EXPECT_TRUE(car->tireParticleSystems[0] && car->tireParticleSystems[1]);
        ASSERT_TRUE(car->ThrottleSound);

        const content::CarPhysicsRow* row = content::carPhysics(name);
        ASSERT_TRUE(row);
        // The values are compared exactly: rounding one or mixing up two columns on the way from
        // the table to the Car would fail.
        EXPECT_EQ(car->engineTorqueCurve.RPM, row->torqueRPM);
        EXPECT_EQ(car->engineTorqueCurve.torque, row->torqueNm);
        EXPECT_EQ(car->drivetrainGearRatios, row->gearRatios);
        EXPECT_EQ(car->drivetrainGearRatioFinalDrive, row->finalDrive);
        EXPECT_EQ(car->vehicleMass, row->mass);
        EXPECT_EQ(car->vehicleDragCoefficient, row->dragCoefficient);
        EXPECT_EQ(car->bestRPM, row->bestRPM);
    }
    // The loop shows that each listed name has a row; equal sizes catch a row added to the table
    // without a name in the list.
    EXPECT_EQ(content::carPhysicsTable().size(), std::size(names));
    // An unknown name gives null from both lookups; neither falls back to a default car.
    EXPECT_EQ(content::carPhysics("Ford_Focus"), nullptr);
    EXPECT_EQ(h.loadTemplate("Ford_Focus"), nullptr);
}

// A material shared between two templates would carry a colour set on one over to the other. Two
// of the templates are compared here.
TEST(CarTemplates, EachTemplateHasItsOwnPaint) {
    host::Host h;
    content::registerCarTemplates(h);
    Car* a = h.loadTemplate("BMW_E30")->getComponent<Car>();
    Car* b = h.loadTemplate("Bugatti_Chiron")->getComponent<Car>();
    ASSERT_FALSE(a->bodyMesh[0]->materials.empty());
    EXPECT_NE(a->bodyMesh[0]->materials[0], b->bodyMesh[0]->materials[0]);
}

// The physics every template must satisfy for the game's own rules to work: the
// opponent's shift point, the cluster's green window and the wheel measured from the
// mesh all have to fall where the car can reach them.
TEST(CarTemplates, EveryRowKeepsTheGamesShiftRulesInsideItsCurve) {
    for (const content::CarPhysicsRow& row : content::carPhysicsTable()) {
        SCOPED_TRACE(row.templateName);
        ASSERT_GE(row.torqueRPM.size(), 3u);
        ASSERT_EQ(row.torqueRPM.size(), row.torqueNm.size());
        // The speeds have to rise strictly, which also makes the first point the lowest speed and
        // the last the highest, as the idle and top checks below assume.
        for (size_t i = 1; i < row.torqueRPM.size(); ++i) EXPECT_LT(row.torqueRPM[i - 1], row.torqueRPM[i]);
        for (double nm : row.torqueNm) EXPECT_GT(nm, 0.0);
        const double idle = row.torqueRPM.front();
        // The smaller the tolerance, the higher the opponent's shift point, so the smallest one is
        // the hardest case. With a bestRPM of 6000, for example, the curve has to end above 6690.
        const double last = row.torqueRPM.back();
        EXPECT_GE(idle, 600.0);
        EXPECT_LE(idle, 1200.0);

        // The opponent shifts above bestRPM + 700 - tolerance; the smallest tolerance
        // drawn anywhere is 10, so the engine must get past bestRPM + 690.
        EXPECT_GT(last, row.bestRPM + 690.0);
        // The cluster's green window.
        const ShiftLight::RpmWindow window = ShiftLight::greenWindow(row.bestRPM);
        // The whole window has to lie between the curve's ends; a part of it outside would be
        // green at a speed the engine does not reach.
        EXPECT_GE(window.low, idle);
        EXPECT_LE(window.high, last);

        ASSERT_FALSE(row.gearRatios.empty());
        // Each gear has to be strictly lower in ratio than the one before. The last is therefore
        // the smallest, and checking it alone against 0 covers them all.
        for (size_t i = 1; i < row.gearRatios.size(); ++i)
            EXPECT_LT(row.gearRatios[i], row.gearRatios[i - 1]);
        EXPECT_GT(row.gearRatios.back(), 0.0);
        EXPECT_GT(row.finalDrive, 1.0);
        // The ranges are wide and their bounds excluded: they catch a slipped digit, such as 150
        // or 15000 for a mass of 1500, not a slightly wrong figure.
        EXPECT_GT(row.mass, 500.0f);
        EXPECT_LT(row.mass, 3000.0f);
        EXPECT_GT(row.dragCoefficient, 0.2f);
        EXPECT_LT(row.dragCoefficient, 0.6f);
    }
}

// Wheel radius from the tyre: rim diameter / 2 + section width x aspect ratio.
TEST(CarTemplates, WheelRadiusComesFromTheTyreSize) {
    // The sizes are kept as printed on a tyre: width in millimetres, aspect as a percentage of the
    // width, rim in inches.
    struct Case {
        const char* name;
        int widthMm, aspect, rimInch;
    };
    const Case cases[] = {
        {"Ford_gran_torino_1974", 225, 70, 14},
        {"Ford_Gran_Torino_1974", 225, 70, 14},
        {"Ford_Gran_Torino", 225, 70, 14},
        {"Ford_crown_victoria_lx_1998", 225, 60, 16},
        {"BMW_E30", 195, 65, 14},
        {"Nissan_GTR_R32", 225, 50, 16},
        {"shelby_gt500_1967", 205, 70, 15},
        {"Toyota_Supra_Mk4", 255, 40, 17},
        {"Nissan_GTR_R34", 245, 40, 18},
        {"Ford_Mustang_GT350", 305, 35, 19},
        {"Dodge_Challenger", 255, 45, 20},
        {"Aston_Martin_One", 335, 30, 20},
        {"Chevrolet_Corvette_C7", 285, 30, 20},
        {"Nissan_GTR_R35", 285, 35, 20},
        {"Ferrari_458_Italia", 295, 35, 20},
        {"Lamborghini_Aventador_Sport", 355, 25, 21},
        {"Bugatti_Chiron", 355, 25, 21},
        {"Koenigsegg_Agera_One1", 345, 30, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const content::CarPhysicsRow* row = content::carPhysics(c.name);
        ASSERT_TRUE(row);
        // For BMW_E30 at 195/65 R14, the rim gives 14 x 0.0254 / 2 = 0.1778 m and the sidewall
        // 0.195 x 0.65 = 0.12675 m, together 0.30455 m.
        const double radius = c.rimInch * 0.0254 / 2.0 + c.widthMm / 1000.0 * c.aspect / 100.0;
        // Half a millimetre of tolerance lets the table hold radii rounded to the millimetre:
        // 0.305 for the 0.30455 above still passes.
        EXPECT_NEAR(row->wheelRadius, radius, 0.0005);
    }
}

// The three Gran Torino names are one car.
TEST(CarTemplates, TheGranTorinoNamesShareOneRow) {
    const content::CarPhysicsRow* a = content::carPhysics("Ford_gran_torino_1974");
    // The spellings are looked up separately, so these comparisons catch a change made under one
    // name and not under the others. The wheel radius is left to the tyre test, which gives all
    // three the same size.
    for (const char* other : {"Ford_Gran_Torino_1974", "Ford_Gran_Torino"}) {
        const content::CarPhysicsRow* b = content::carPhysics(other);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->torqueRPM, b->torqueRPM);
        EXPECT_EQ(a->torqueNm, b->torqueNm);
        EXPECT_EQ(a->gearRatios, b->gearRatios);
        EXPECT_EQ(a->finalDrive, b->finalDrive);
        EXPECT_EQ(a->mass, b->mass);
        EXPECT_EQ(a->bestRPM, b->bestRPM);
    }
}
