/*
 * Runs the customization screen with a real car and checks that paint and rims are stored per car
 * and shown on it. A test writes the car number to the profile, calls open(), presses a handler
 * and compares the profile with the materials and meshes the car wears. The stored keys end in the
 * car number, as in carColor3 and carWheel3, so each car keeps its own choice. The last test
 * covers SetMaterial by itself, on a bare renderer.
 */
#include <gtest/gtest.h>

#include <limits>

#include "career/ScreenFixture.h"
#include "content/CarTemplates.h"
#include "menus/Customization.h"
#include "menus/InstantitiatePlayer.h"
#include "menus/SetMaterial.h"
#include "profile/ProfileKeys.h"
#include "vehicle/Car.h"

namespace {

class CustomizationScreen : public ::testing::Test, public ScreenFixture {
protected:
    // Set anew whenever a screen is built, so it is valid only after open() and only for the
    // screen then loaded.
    Customization* custom = nullptr;
    // The order is that of the stored paint index, from 0 for blue to 5 for orange.
    std::shared_ptr<host::Material> paints[6];
    // Stored rim numbers start at 1, so rims[0] is "testRim1" and carries the number 1.
    std::shared_ptr<const host::Mesh> rims[9];

    void SetUp() override {
        // This static outlives the host of the previous test and could still refer to its car.
        InstantitiatePlayer::car = nullptr;
        content::registerCarTemplates(h);
        const char* names[] = {"blue", "red", "white", "grey", "black", "orange"};
        for (int i = 0; i < 6; ++i) {
            paints[i] = std::make_shared<host::Material>();
            paints[i]->name = names[i];
        }
        for (int i = 0; i < 9; ++i) {
            auto m = std::make_shared<host::Mesh>();
            m->name = "testRim" + std::to_string(i + 1);
            rims[i] = m;
        }
    }
    // May be called again within a test: it registers the screen under the same name and loads it
    // afresh, with the car that the profile then names. Set the car number first.
    void open() {
        h.registerScreen("Customization", [this](host::Host& hh) {
            hh.createObject("Placement").addComponent<InstantitiatePlayer>();
            custom = &hh.createObject("Custom").addComponent<Customization>();
            custom->materialBlue = paints[0];
            custom->materialRed = paints[1];
            custom->materialWhite = paints[2];
            custom->materialGrey = paints[3];
            custom->materialBlack = paints[4];
            custom->materialOrange = paints[5];
            std::shared_ptr<const host::Mesh>* slots[] = {
                &custom->WheelType1, &custom->WheelType2, &custom->WheelType3,
                &custom->WheelType4, &custom->WheelType5, &custom->WheelType6,
                &custom->WheelType7, &custom->WheelType8, &custom->WheelType9};
            for (int i = 0; i < 9; ++i) *slots[i] = rims[i];
        });
        h.loadScreen("Customization");
        frame();
    }
    Car& car() {
        // Looked up on each call and not kept, because every open() brings a new car.
        host::GameObject* o = h.findWithTag("Player");
        EXPECT_NE(o, nullptr);
        return *o->getComponent<Car>();
    }
    /// Name of the material every body renderer wears, or "mixed".
    std::string bodyPaint() {
        // Stays empty when there is no renderer or no material slot; an empty slot counts as
        // "null".
        std::string seen;
        for (auto& r : car().bodyMesh)
            for (auto& m : r->materials) {
                std::string n = m ? m->name : "null";
                if (seen.empty())
                    seen = n;
                else if (seen != n)
                    return "mixed";
            }
        return seen;
    }
    std::vector<std::string> wheelMeshes() {
        std::vector<std::string> out;
        for (host::MeshRenderer* w : {car().wheelMeshLF.get(), car().wheelMeshRF.get(),
                                      car().wheelMeshLR.get(), car().wheelMeshRR.get()}) {
            // The mesh sits in a MeshHolder beside the renderer, so a rim change shows there and
            // not in the renderer.
            auto* holder = w->gameObject().getComponent<host::MeshHolder>();
            out.push_back(holder && holder->mesh ? holder->mesh->name : "none");
        }
        return out;
    }
};

} // namespace

TEST_F(CustomizationScreen, NeverPaintedIsBlueOnItsOwnWheels) {
    profile().writeInt(ProfileKeys::carNumber, 3);
    open();
    ASSERT_FALSE(car().bodyMesh.empty());
    EXPECT_EQ(bodyPaint(), "blue");
    // With a start position of 0, rfind can match only at the beginning, so this checks that no
    // wheel carries one of the test rims.
    for (const std::string& w : wheelMeshes()) EXPECT_EQ(w.rfind("testRim", 0), std::string::npos) << w;
}

TEST_F(CustomizationScreen, PaintStaysWithItsCar) {
    profile().writeInt(ProfileKeys::carNumber, 3);
    open();
    press(*custom, &Customization::SetRedMaterial);
    EXPECT_EQ(profile().readInt("carColor3", -1), 1);
    // Paint is applied by the handler itself. The frame that follows shows that the regular update
    // does not undo it.
    EXPECT_EQ(bodyPaint(), "red"); // at once
    frame();
    EXPECT_EQ(bodyPaint(), "red");

    profile().writeInt(ProfileKeys::carNumber, 17); // bought another car
    open();
    EXPECT_EQ(car().gameObject().name, "Dodge Challenger");
    EXPECT_EQ(bodyPaint(), "blue");
    // Blue is only the fallback for a missing key; opening the screen must not store it as though
    // the player had chosen it.
    EXPECT_FALSE(h.memoryProfile().has("carColor17"));
    EXPECT_EQ(profile().readInt("carColor3", -1), 1);
}

TEST_F(CustomizationScreen, EveryPaintHandlerWritesItsIndex) {
    struct Case {
        void (Customization::*set)();
        int index;
        const char* name;
    } cases[] = {
        {&Customization::SetBlueMaterial, 0, "blue"},   {&Customization::SetRedMaterial, 1, "red"},
        {&Customization::SetWhiteMaterial, 2, "white"}, {&Customization::SetGreyMaterial, 3, "grey"},
        {&Customization::SetBlackMaterial, 4, "black"}, {&Customization::SetOrangeMaterial, 5, "orange"},
    };
    profile().writeInt(ProfileKeys::carNumber, 12);
    open();
    for (const Case& c : cases) {
        press(*custom, c.set);
        frame();
        EXPECT_EQ(profile().readInt("carColor12", -1), c.index);
        EXPECT_EQ(bodyPaint(), c.name);
    }
}

TEST_F(CustomizationScreen, RimsShowFromTheNextFrame) {
    profile().writeInt(ProfileKeys::carNumber, 3);
    open();
    // Taken before the press, to show that the handler only stores the number and leaves the
    // meshes for the next frame to change.
    const auto own = wheelMeshes();
    press(*custom, &Customization::SetRim4);
    EXPECT_EQ(profile().readInt("carWheel3", -1), 4);
    EXPECT_EQ(wheelMeshes(), own);
    frame();
    EXPECT_EQ(wheelMeshes(), (std::vector<std::string>{"testRim4", "testRim4", "testRim4", "testRim4"}));
    press(*custom, &Customization::SetRim9);
    frame();
    EXPECT_EQ(wheelMeshes(), (std::vector<std::string>{"testRim9", "testRim9", "testRim9", "testRim9"}));
}

// Valid paint runs from 0 to 5 and valid rims from 1 to 9, so the list takes values just outside
// and at the limits of int.
TEST_F(CustomizationScreen, StoredIndexesOutOfRangeChangeNothing) {
    for (int bad : {6, -1, 10, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(bad);
        // Removes the previous round's values, the car number included, which is why that is
        // written again.
        h.memoryProfile().clear();
        profile().writeInt(ProfileKeys::carNumber, 3);
        profile().writeInt("carColor3", bad);
        // 6 is out of range for paint but is a real rim, so that round stores 0, which leaves the
        // car's own wheels on.
        profile().writeInt("carWheel3", bad == 6 ? 0 : bad);
        open();
        // A bad index is not treated like a missing one: a missing key gives blue, while a bad one
        // leaves the template's material alone.
        EXPECT_EQ(bodyPaint(), "paint"); // the template's own paint
        for (const std::string& w : wheelMeshes()) EXPECT_EQ(w.rfind("testRim", 0), std::string::npos) << w;
    }
}

TEST_F(CustomizationScreen, NoPlayerCarOrNoBodyDoesNothing) {
    h.registerScreen(
        "Empty", [this](host::Host& hh) { custom = &hh.createObject("C").addComponent<Customization>(); });
    h.loadScreen("Empty");
    frame();
    press(*custom, &Customization::SetRedMaterial); // no car: stored, nothing painted
    // No car number was written, so the choice lands under number 0.
    EXPECT_EQ(profile().readInt("carColor0", -1), 1);

    profile().writeInt(ProfileKeys::carNumber, 3);
    open();
    // Leaves the car without anything to paint; the handler must still store index 5.
    car().bodyMesh.clear();
    press(*custom, &Customization::SetOrangeMaterial);
    frame();
    EXPECT_EQ(profile().readInt("carColor3", -1), 5);
}

TEST(SetMaterialSlots, FillsChosenSlotsAndSkipsOthers) {
    host::Host h;
    auto own = std::make_shared<host::Material>();
    auto paint = std::make_shared<host::Material>();
    host::MeshRenderer* renderer = nullptr;
    h.registerScreen("S", [&](host::Host& hh) {
        auto& o = hh.createObject("Body");
        renderer = &o.addComponent<host::MeshRenderer>();
        // Four slots, numbered from 0, so 1 and 3 are in range. The same material fills them all,
        // and the comparison by pointer then shows exactly which ones were replaced.
        renderer->materials = {own, own, own, own};
        auto& s = o.addComponent<SetMaterial>();
        s.opponentMaterial = paint;
        s.pos1 = 1;
        s.pos2 = 3;
        s.pos3 = 7; // beyond the list: skipped
        s.pos4 = -2;
    });
    h.loadScreen("S");
    h.tick(1.0 / 60.0);
    EXPECT_EQ(renderer->materials, (std::vector<std::shared_ptr<host::Material>>{own, paint, own, paint}));
}
