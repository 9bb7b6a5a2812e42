// Every car template the game loads exists, carries a wired Car and takes its physics
// values from the table.
#include <gtest/gtest.h>

#include "content/CarTemplates.h"
#include "host/Host.h"
#include "vehicle/Car.h"

TEST(CarTemplates, EveryNameTheGameLoadsCarriesAWiredCar) {
    host::Host h;
    content::registerCarTemplates(h);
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
        EXPECT_EQ(car->vehicleRoot.get(), tpl);
        ASSERT_EQ(car->bodyMesh.size(), 1u);
        EXPECT_TRUE(car->bodyMesh[0]->gameObject().getComponent<host::MeshHolder>());
        for (host::MeshRenderer* w : {car->wheelMeshLF.get(), car->wheelMeshLR.get(), car->wheelMeshRF.get(),
                                      car->wheelMeshRR.get()}) {
            ASSERT_TRUE(w);
            ASSERT_TRUE(w->mesh());
            EXPECT_EQ(w->worldBounds().size().y / 2.0f, 0.3f); // the measured radius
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
        EXPECT_EQ(car->engineTorqueCurve.RPM, row->torqueRPM);
        EXPECT_EQ(car->engineTorqueCurve.torque, row->torqueNm);
        EXPECT_EQ(car->drivetrainGearRatios, row->gearRatios);
        EXPECT_EQ(car->drivetrainGearRatioFinalDrive, row->finalDrive);
        EXPECT_EQ(car->vehicleMass, row->mass);
        EXPECT_EQ(car->vehicleDragCoefficient, row->dragCoefficient);
        EXPECT_EQ(car->bestRPM, row->bestRPM);
    }
    EXPECT_EQ(content::carPhysicsTable().size(), std::size(names));
    EXPECT_EQ(content::carPhysics("Ford_Focus"), nullptr);
    EXPECT_EQ(h.loadTemplate("Ford_Focus"), nullptr);
}

TEST(CarTemplates, EachTemplateHasItsOwnPaint) {
    host::Host h;
    content::registerCarTemplates(h);
    Car* a = h.loadTemplate("BMW_E30")->getComponent<Car>();
    Car* b = h.loadTemplate("Bugatti_Chiron")->getComponent<Car>();
    ASSERT_FALSE(a->bodyMesh[0]->materials.empty());
    EXPECT_NE(a->bodyMesh[0]->materials[0], b->bodyMesh[0]->materials[0]);
}
