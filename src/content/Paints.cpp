/*
 * Makes the car paint materials and the ghost's material, and sets up the Customization object
 * with paints and wheel meshes. Both paint sets take their colours from one table and differ in
 * finish and name suffix. Each set is made on the first call and then shared, so changing a
 * material shows wherever it is used.
 */
#include "content/Paints.h"

#include <string>

#include "content/CarLooks.h"
#include "menus/Customization.h"

namespace content {

namespace {
// One row per paint: name and colour; the finish comes with the set.
struct PaintRow {
    const char* name;
    host::Color color;
};
// The row number is the paint's slot in a Paints set, so reordering rows changes which colour a
// slot holds.
constexpr PaintRow kPaints[6] = {
    {"paintBlue", host::Color::rgba8(28, 84, 200)},    {"paintRed", host::Color::rgba8(196, 22, 28)},
    {"paintWhite", host::Color::rgba8(236, 236, 240)}, {"paintGrey", host::Color::rgba8(120, 124, 130)},
    {"paintBlack", host::Color::rgba8(16, 16, 20)},    {"paintOrange", host::Color::rgba8(240, 120, 20)},
};

Paints paintSet(const char* suffix, float metallic, float smoothness) {
    Paints set;
    for (size_t k = 0; k < set.size(); ++k) {
        auto m = std::make_shared<host::Material>();
        // The suffix keeps the sets apart by name: row 0 gives "paintBlue" in one and
        // "paintBlueGloss" in the other.
        m->name = std::string(kPaints[k].name) + suffix;
        m->color = kPaints[k].color;
        m->metallic = metallic;
        m->smoothness = smoothness;
        set[k] = m;
    }
    return set;
}
} // namespace

const Paints& paintMaterials() {
    static const Paints paints = paintSet("", 0.55f, 0.8f);
    return paints;
}

const Paints& rivalPaintMaterials() {
    static const Paints paints = paintSet("Gloss", 0.0f, 0.93f);
    return paints;
}

const std::shared_ptr<host::Material>& ghostMaterial() {
    static const std::shared_ptr<host::Material> m = std::make_shared<host::Material>(host::Material{
        "ghost", host::Color{0.62f, 0.86f, 1.0f, 0.38f}, 0.0f, 0.7f, {0.08f, 0.14f, 0.2f, 1.0f}, false});
    return m;
}

Customization& addCustomization(host::Host& h, LookDetail detail) {
    Customization& custom = h.createObject("Customization").addComponent<Customization>();
    givePaints(custom);
    std::shared_ptr<const host::Mesh>* rims[9] = {&custom.WheelType1, &custom.WheelType2, &custom.WheelType3,
                                                  &custom.WheelType4, &custom.WheelType5, &custom.WheelType6,
                                                  &custom.WheelType7, &custom.WheelType8, &custom.WheelType9};
    // Wheel types count from 1 and the array from 0, so rims[0], WheelType1, gets wheelMesh(1,
    // detail).
    for (int k = 0; k < 9; ++k) *rims[k] = wheelMesh(k + 1, detail);
    return custom;
}

} // namespace content
