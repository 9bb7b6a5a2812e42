// The four showroom screens: the current car on its spot in the 3D showroom, the stats
// panel, the navigation bar and each screen's own controls on the right.
#include <array>
#include <memory>
#include <string>

#include "career/ShowUpgradeCost.h"
#include "career/TuneGears.h"
#include "career/UpgradePart.h"
#include "career/VehicleTuning.h"
#include "content/CarDetail.h"
#include "content/CarLooks.h"
#include "content/MenuKit.h"
#include "content/MenuScreens.h"
#include "content/Paints.h"
#include "content/Showroom.h"
#include "content/UiKit.h"
#include "menus/Customization.h"
#include "menus/InstantitiatePlayer.h"
#include "menus/LevelMenu.h"
#include "menus/OwnedCars.h"
#include "menus/RotateCar.h"

namespace content {

namespace {

/// What every showroom screen has: music, scenery, the car, the stats panel. With
/// `swing` the view swings under a dragged finger; otherwise the car turns under it.
LevelMenu& showroomBase(host::Host& h, const char* screen, const char* title, bool swing) {
    ensureMusic(h);
    buildShowroom(h, kShowroomSpot, swing);
    h.createObject("PlayerSpot").addComponent<InstantitiatePlayer>();
    LevelMenu& menu = h.createObject("LevelMenu").addComponent<LevelMenu>();
    statsPanel(h);
    screenTitle(h, title);
    // The car on show wears its stored paint and rims in every showroom, in full detail.
    addCustomization(h);
    addCarDetail(h, LookDetail::Full);
    // Every showroom tells a newcomer where cars come from.
    OwnedCars& owned = h.createObject("OwnedCars").addComponent<OwnedCars>();
    owned.garageMessage = ui::label(h, "garageMessage", nullptr, ui::kTop, {-120, -120}, {760, 40}, "", 26,
                                    ui::Palette::accent);
    (void)screen;
    return menu;
}

/// The controls' panel along the right edge.
host::GameObject& sidePanel(host::Host& h, const char* name, float height) {
    return ui::panel(h, name, nullptr, ui::kRight, {-250, 30}, {460, height}, ui::Palette::panel, 18);
}

} // namespace

void buildGarageScreen(host::Host& h) {
    LevelMenu& menu = showroomBase(h, "Garage", "GARAGE", true);
    OwnedCars& owned = *h.componentsOf<OwnedCars>().front();

    const float y = kNavBarHeight + 54;
    host::Button& previous = ui::button(h, "PreviousOwnedCar", nullptr, ui::kBottom, {-220, y}, {90, 64}, "<",
                                        ui::Palette::button, 36);
    ui::onTap(previous, host::bind(owned, &OwnedCars::PreviousOwnedCar));
    host::Button& next =
        ui::button(h, "NextOwnedCar", nullptr, ui::kBottom, {220, y}, {90, 64}, ">", ui::Palette::button, 36);
    ui::onTap(next, host::bind(owned, &OwnedCars::NextOwnedCar));
    owned.previousButton = previous;
    owned.nextButton = next;
    owned.ownedCarText = ui::label(h, "ownedCarText", nullptr, ui::kBottom, {0, y}, {320, 40}, "", 28);
    navigationBar(h, menu, "Garage");
}

void buildUpgradesScreen(host::Host& h) {
    LevelMenu& menu = showroomBase(h, "Upgrades", "UPGRADES", true);
    host::GameObject& shop = h.createObject("VehicleTuning");
    VehicleTuning& tuning = shop.addComponent<VehicleTuning>();
    ShowUpgradeCost& costs = shop.addComponent<ShowUpgradeCost>();

    const float rowH = 88.0f;
    host::GameObject& panel = sidePanel(h, "UpgradePanel", float(kUpgradeParts.size()) * rowH + 20);
    for (size_t k = 0; k < kUpgradeParts.size(); ++k) {
        const UpgradePart& part = kUpgradeParts[k];
        const std::string name(part.name), handler = "Tune" + name;
        float y = -(10 + rowH * 0.5f + rowH * float(k));
        ui::label(h, handler + "Title", &panel, ui::kTopLeft, {120, y + 18}, {200, 32},
                  std::string(part.title), 24, ui::Palette::accent, host::Text::Align::Left);
        costs.*part.levelText = ui::label(h, name + "Level", &panel, ui::kTopLeft, {120, y - 16}, {200, 30},
                                          "", 22, ui::Palette::textDim, host::Text::Align::Left);
        costs.*part.costText = ui::label(h, name + "UpgradeCost", &panel, ui::kTopLeft, {290, y}, {120, 36},
                                         "", 26, ui::Palette::good);
        host::Button& b = ui::button(h, handler, &panel, ui::kTopRight, {-72, y}, {120, 60}, "UPGRADE",
                                     ui::Palette::accentDark, 22);
        ui::onTap(b, host::bind(tuning, part.tune));
    }
    navigationBar(h, menu, "Upgrades");
}

void buildTuningScreen(host::Host& h) {
    LevelMenu& menu = showroomBase(h, "Tuning", "GEARING", true);
    TuneGears& gears = h.createObject("TuneGears").addComponent<TuneGears>();
    host::GameObject& panel = sidePanel(h, "GearingPanel", 380);
    ui::label(h, "GearingTitle", &panel, ui::kTop, {0, -34}, {420, 34}, "GEAR RANGE", 26,
              ui::Palette::textDim);
    gears.gearMode =
        ui::label(h, "gearMode", &panel, ui::kTop, {0, -78}, {420, 48}, "", 38, ui::Palette::accent);
    struct Choice {
        const char* handler;
        const char* caption;
        void (TuneGears::*choose)();
    };
    const std::array<Choice, 3> choices{{
        {"TuneGearingSpecs1", "LONG RANGE", &TuneGears::TuneGearingSpecs1},
        {"TuneGearingSpecs2", "MEDIUM RANGE", &TuneGears::TuneGearingSpecs2},
        {"TuneGearingSpecs3", "LOW RANGE", &TuneGears::TuneGearingSpecs3},
    }};
    for (size_t k = 0; k < choices.size(); ++k) {
        host::Button& b = ui::button(h, choices[k].handler, &panel, ui::kTop, {0, -150 - 72 * float(k)},
                                     {400, 60}, choices[k].caption, ui::Palette::button, 26);
        ui::onTap(b, host::bind(gears, choices[k].choose));
    }
    ui::label(h, "GearingHint", &panel, ui::kBottom, {0, 30}, {420, 30}, "Used from your next race on.", 20,
              ui::Palette::textDim);
    navigationBar(h, menu, "Tuning");
}

void buildCustomizationScreen(host::Host& h) {
    // Here a drag on the car turns the car itself rather than the view.
    LevelMenu& menu = showroomBase(h, "Customization", "PAINT & RIMS", false);
    host::GameObject& turner = h.createObject("CarTurner");
    turner.transform().setPosition(kShowroomSpot + host::Vec3{0.0f, 0.7f, 0.0f});
    turner.addComponent<host::Collider>().box = {{0, 0, 0}, {2.6f, 0.8f, 2.6f}};
    turner.addComponent<RotateCar>();

    Customization& custom = *h.componentsOf<Customization>().front();
    const auto& paints = paintMaterials();

    host::GameObject& panel = sidePanel(h, "CustomizationPanel", 470);
    ui::label(h, "PaintTitle", &panel, ui::kTop, {0, -30}, {420, 32}, "PAINT", 26, ui::Palette::textDim);
    struct Paint {
        const char* handler;
        const char* caption;
        void (Customization::*set)();
    };
    const std::array<Paint, 6> paintButtons{{
        {"SetBlueMaterial", "BLUE", &Customization::SetBlueMaterial},
        {"SetRedMaterial", "RED", &Customization::SetRedMaterial},
        {"SetWhiteMaterial", "WHITE", &Customization::SetWhiteMaterial},
        {"SetGreyMaterial", "GREY", &Customization::SetGreyMaterial},
        {"SetBlackMaterial", "BLACK", &Customization::SetBlackMaterial},
        {"SetOrangeMaterial", "ORANGE", &Customization::SetOrangeMaterial},
    }};
    for (size_t k = 0; k < paintButtons.size(); ++k) {
        const size_t column = k % 3, row = k / 3; // three buttons a row
        float x = -140.0f + 140.0f * float(column), y = -84.0f - 66.0f * float(row);
        host::Color swatch = paints[k]->color;
        host::Button& b = ui::button(h, paintButtons[k].handler, &panel, ui::kTop, {x, y}, {128, 56},
                                     paintButtons[k].caption, swatch, 22);
        // Dark text on the light paints, so every caption reads.
        if (k == 2)
            if (auto* caption = b.gameObject().child(std::string(paintButtons[k].handler) + "Label"))
                caption->getComponent<host::Text>()->color = host::Color::rgba8(20, 20, 24);
        ui::onTap(b, host::bind(custom, paintButtons[k].set));
    }
    ui::label(h, "RimTitle", &panel, ui::kTop, {0, -238}, {420, 32}, "RIMS", 26, ui::Palette::textDim);
    void (Customization::*rimHandlers[9])() = {
        &Customization::SetRim1, &Customization::SetRim2, &Customization::SetRim3,
        &Customization::SetRim4, &Customization::SetRim5, &Customization::SetRim6,
        &Customization::SetRim7, &Customization::SetRim8, &Customization::SetRim9};
    for (int k = 0; k < 9; ++k) {
        const int column = k % 3, row = k / 3; // three buttons a row
        float x = -140.0f + 140.0f * float(column), y = -290.0f - 62.0f * float(row);
        host::Button& b = ui::button(h, "SetRim" + std::to_string(k + 1), &panel, ui::kTop, {x, y}, {128, 52},
                                     "RIM " + std::to_string(k + 1), ui::Palette::button, 22);
        ui::onTap(b, host::bind(custom, rimHandlers[k]));
    }
    navigationBar(h, menu, "Customization");
}

void registerMenuScreens(host::Host& h) {
    h.registerScreen("Map", withSaveNotice(buildMapScreen));
    h.registerScreen("Garage", withSaveNotice(buildGarageScreen));
    h.registerScreen("CarDealer", withSaveNotice(buildDealerScreen));
    h.registerScreen("Upgrades", withSaveNotice(buildUpgradesScreen));
    h.registerScreen("Customization", withSaveNotice(buildCustomizationScreen));
    h.registerScreen("Tuning", withSaveNotice(buildTuningScreen));
    h.registerScreen("Settings", withSaveNotice(buildSettingsScreen));
}

} // namespace content
