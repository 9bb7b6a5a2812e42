#include "content/Paints.h"

#include "content/CarLooks.h"
#include "menus/Customization.h"

namespace content {

namespace {
std::shared_ptr<host::Material> paint(const char* name, host::Color color) {
    auto m = std::make_shared<host::Material>();
    m->name = name;
    m->color = color;
    m->metallic = 0.55f;
    m->smoothness = 0.8f;
    return m;
}
} // namespace

const std::array<std::shared_ptr<host::Material>, 6>& paintMaterials() {
    static const std::array<std::shared_ptr<host::Material>, 6> paints{
        paint("paintBlue", host::Color::rgba8(28, 84, 200)),
        paint("paintRed", host::Color::rgba8(196, 22, 28)),
        paint("paintWhite", host::Color::rgba8(236, 236, 240)),
        paint("paintGrey", host::Color::rgba8(120, 124, 130)),
        paint("paintBlack", host::Color::rgba8(16, 16, 20)),
        paint("paintOrange", host::Color::rgba8(240, 120, 20)),
    };
    return paints;
}

Customization& addCustomization(host::Host& h) {
    Customization& custom = h.createObject("Customization").addComponent<Customization>();
    givePaints(custom);
    std::shared_ptr<const host::Mesh>* rims[9] = {&custom.WheelType1, &custom.WheelType2, &custom.WheelType3,
                                                  &custom.WheelType4, &custom.WheelType5, &custom.WheelType6,
                                                  &custom.WheelType7, &custom.WheelType8, &custom.WheelType9};
    for (int k = 0; k < 9; ++k) *rims[k] = wheelMesh(k + 1);
    return custom;
}

} // namespace content
