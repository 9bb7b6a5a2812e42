// The four showroom screens: the current car on its spot in the 3D showroom, the stats
// panel, the navigation bar and each screen's own controls on the right.
#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "career/DynoView.h"
#include "career/GearingView.h"
#include "career/ShowUpgradeCost.h"
#include "career/TuneGears.h"
#include "career/UpgradeEffects.h"
#include "career/UpgradePart.h"
#include "career/VehicleTuning.h"
#include "content/CarDetail.h"
#include "content/CarLooks.h"
#include "content/Icons.h"
#include "content/MenuKit.h"
#include "content/MenuScreens.h"
#include "content/Paints.h"
#include "content/Showroom.h"
#include "content/UiKit.h"
#include "host/DecimalText.h"
#include "menus/ChoiceMarks.h"
#include "menus/Customization.h"
#include "menus/InstantitiatePlayer.h"
#include "menus/LevelMenu.h"
#include "menus/OwnedCars.h"
#include "menus/RotateCar.h"
#include "replay/ChartPanel.h"
#include "replay/ChartToggle.h"
#include "vehicle/DifferentialGearsTuning.h"
#include "vehicle/TransmissionGearsTuning.h"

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

/// Top of a showroom chart, UI pixels below the canvas's top: clear of the stats panel.
constexpr float kChartTop = 188.0f;
/// Height of a showroom chart's holder from its top down to the navigation bar, UI pixels.
constexpr float kChartHeight = 720.0f - kNavBarHeight - 12.0f - kChartTop;

/// A chart over the showroom floor left of the side panel (it hides the car), `width`
/// UI pixels wide from the left edge down to the navigation bar, and above its right
/// end the button that swaps it for the car. Returns the chart's holder; the chart
/// itself fills its top `chartHeight` pixels.
host::GameObject& showroomChart(host::Host& h, const char* name, float width, float chartHeight,
                                ChartPanel*& chart) {
    host::GameObject& holder = h.createUiObject(name, nullptr, ui::kBottomLeft, {20, kNavBarHeight + 12},
                                                {width, kChartHeight}, {0, 0});
    host::GameObject& plot = h.createUiObject(std::string(name) + "Plot", &holder, ui::kTopLeft, {0, 0},
                                              {width, chartHeight}, {0, 1});
    chart = &plot.addComponent<ChartPanel>();
    // Between the stats panel's right end and the side panel, under the title: nothing
    // else lies there at any aspect (both are anchored to the chart's side), and it is a
    // thumb's size on a phone.
    const host::Vec2 toggleSize{170, ui::kTouch};
    host::Button& swap =
        ui::button(h, std::string(name) + "Toggle", nullptr, ui::kTopLeft,
                   {20 + width - toggleSize.x * 0.5f, -(kChartTop - 8.0f - toggleSize.y * 0.5f)}, toggleSize,
                   "CAR", ui::Palette::button, 26);
    ChartToggle& toggle = swap.gameObject().addComponent<ChartToggle>();
    toggle.chart = &holder;
    toggle.caption =
        swap.gameObject().transform().children().empty()
            ? nullptr
            : swap.gameObject().transform().children().front()->gameObject().getComponent<host::Text>();
    toggle.showText = name == std::string("Dyno") ? "DYNO" : "CHART";
    ui::onTap(swap, host::bind(toggle, &ChartToggle::Toggle));
    return holder;
}

} // namespace

void buildGarageScreen(host::Host& h) {
    LevelMenu& menu = showroomBase(h, "Garage", "GARAGE", true);
    OwnedCars& owned = *h.componentsOf<OwnedCars>().front();

    const float y = kNavBarHeight + 54;
    host::Button& previous = ui::button(h, "PreviousOwnedCar", nullptr, ui::kBottom, {-220, y},
                                        {110, ui::kTouch}, "<", ui::Palette::button, 36);
    ui::onTap(previous, host::bind(owned, &OwnedCars::PreviousOwnedCar));
    host::Button& next = ui::button(h, "NextOwnedCar", nullptr, ui::kBottom, {220, y}, {110, ui::kTouch}, ">",
                                    ui::Palette::button, 36);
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
    UpgradeEffects& effects = shop.addComponent<UpgradeEffects>();

    // A row per part: its name, level and what the next step does on the left; the
    // button with the step's price on the right.
    const float rowH = ui::kTouch + ui::kTouchGap, panelW = 480.0f, buttonW = 150.0f;
    host::GameObject& panel =
        ui::panel(h, "UpgradePanel", nullptr, ui::kTopRight,
                  {-panelW * 0.5f - 10, -(10 + (float(kUpgradeParts.size()) * rowH + 16) * 0.5f)},
                  {panelW, float(kUpgradeParts.size()) * rowH + 16}, ui::Palette::panel, 18);
    for (size_t k = 0; k < kUpgradeParts.size(); ++k) {
        const UpgradePart& part = kUpgradeParts[k];
        const std::string name(part.name), handler = "Tune" + name;
        const float y = -(8 + ui::kTouchGap * 0.5f + ui::kTouch * 0.5f + rowH * float(k));
        const float textX = 16.0f, textW = panelW - buttonW - 40.0f;
        ui::label(h, handler + "Title", &panel, ui::kTopLeft, {textX + textW * 0.5f, y + 26}, {textW, 28},
                  std::string(part.title), 22, ui::Palette::accent, host::Text::Align::Left);
        costs.*part.levelText = ui::label(h, name + "Level", &panel, ui::kTopLeft, {textX + textW * 0.5f, y},
                                          {textW, 26}, "", 18, ui::Palette::textDim, host::Text::Align::Left);
        effects.nextStep[k] =
            ui::label(h, name + "NextStep", &panel, ui::kTopLeft, {textX + textW * 0.5f, y - 26}, {textW, 26},
                      "", 17, ui::Palette::text, host::Text::Align::Left);
        host::Button& b = ui::button(h, handler, &panel, ui::kTopRight, {-16 - buttonW * 0.5f, y},
                                     {buttonW, ui::kTouch}, "UPGRADE", ui::Palette::accentDark, 16);
        ui::onTap(b, host::bind(tuning, part.tune));
        effects.buttons[k] = b;
        // The caption sits at the top of the button, the price under it.
        if (host::GameObject* caption = b.gameObject().child(handler + "Label")) {
            auto* r = caption->getComponent<host::UiRect>();
            r->setSize({buttonW, 24});
            r->setAnchoredPosition({0, 20});
            effects.captions[k] = caption->getComponent<host::Text>();
        }
        costs.*part.costText = ui::label(h, name + "UpgradeCost", &b.gameObject(), ui::kCenter, {0, -12},
                                         {buttonW - 8, 34}, "", 28, ui::Palette::text);
    }

    // The dyno, with a chip per part: the chosen one's next level is drawn dashed.
    ChartPanel* chart = nullptr;
    host::GameObject& dyno = showroomChart(h, "Dyno", 760, kChartHeight - ui::kTouch - 12, chart);
    DynoView& view = dyno.addComponent<DynoView>();
    view.panel = chart;
    using Select = void (DynoView::*)();
    const std::array<Select, 5> selects{&DynoView::SelectPart0, &DynoView::SelectPart1,
                                        &DynoView::SelectPart2, &DynoView::SelectPart3,
                                        &DynoView::SelectPart4};
    for (size_t k = 0; k < kUpgradeParts.size(); ++k) {
        host::Button& chip =
            ui::button(h, "DynoPart" + std::string(kUpgradeParts[k].name), &dyno, ui::kBottomLeft,
                       {68 + 152 * float(k), 42}, {136, ui::kTouch}, std::string(kUpgradeParts[k].title),
                       ui::Palette::button, k == 1 || k == 2 ? 17 : 21);
        ui::onTap(chip, host::bind(view, selects[k]));
        view.partButtons[k] = &chip;
    }
    navigationBar(h, menu, "Upgrades");
}

namespace {

/// What a gearing preset does, in a line, from the ratios' own tuning table.
std::string gearingNote(GearsTuningType preset) {
    const double gears = TransmissionGearsTuning(preset).GetPercentageIncrease();
    const double finalDrive = DifferentialGearsTuning(preset).GetPercentageIncrease();
    if (gears == 0.0 && finalDrive == 0.0)
        return "Stock ratios: long gears, the most top speed, a gentler launch.";
    const char* what = preset == GearsTuningType::ShortDragSpec
                           ? "the hardest launch, early shifts, least top speed."
                           : "a quicker launch, a little less top speed.";
    std::string s = "Gears " + host::fixedText(gears * 100.0, 1) + "% and final drive " +
                    host::fixedText(finalDrive * 100.0, 0) + "% shorter: " + what;
    // "12.5" stays, "25.0" reads "25".
    if (auto at = s.find(".0%"); at != std::string::npos) s.erase(at, 2);
    return s;
}

} // namespace

void buildTuningScreen(host::Host& h) {
    LevelMenu& menu = showroomBase(h, "Tuning", "GEARING", true);
    TuneGears& gears = h.createObject("TuneGears").addComponent<TuneGears>();
    ChoiceMarks& marks = h.createObject("ChoiceMarks").addComponent<ChoiceMarks>();
    const float panelW = 500.0f, rowH = ui::kTouch + 40.0f, buttonW = 190.0f, ring = 6.0f;
    host::GameObject& panel =
        ui::panel(h, "GearingPanel", nullptr, ui::kTopRight, {-panelW * 0.5f - 10, -10 - 270}, {panelW, 540},
                  ui::Palette::panel, 18);
    ui::label(h, "GearingTitle", &panel, ui::kTop, {0, -30}, {panelW - 40, 32}, "GEAR RANGE", 24,
              ui::Palette::textDim);
    gears.gearMode =
        ui::label(h, "gearMode", &panel, ui::kTop, {0, -70}, {panelW - 40, 44}, "", 36, ui::Palette::accent);
    struct Choice {
        const char* handler;
        const char* caption;
        void (TuneGears::*choose)();
        GearsTuningType preset;
    };
    const std::array<Choice, 3> choices{{
        {"TuneGearingSpecs1", "LONG RANGE", &TuneGears::TuneGearingSpecs1, GearsTuningType::Stock},
        {"TuneGearingSpecs2", "MEDIUM RANGE", &TuneGears::TuneGearingSpecs2,
         GearsTuningType::ShortSportsSpec},
        {"TuneGearingSpecs3", "LOW RANGE", &TuneGears::TuneGearingSpecs3, GearsTuningType::ShortDragSpec},
    }};
    for (size_t k = 0; k < choices.size(); ++k) {
        const float y = -112 - ui::kTouch * 0.5f - rowH * float(k);
        const host::Vec2 at{16 + ring + buttonW * 0.5f, y};
        host::GameObject& mark =
            ui::panel(h, std::string(choices[k].handler) + "Mark", &panel, ui::kTopLeft, at,
                      {buttonW + 2 * ring, ui::kTouch + 2 * ring}, ui::Palette::accent, 15);
        mark.getComponent<host::Image>()->raycastTarget = false;
        marks.gearMarks[k] = mark;
        host::Button& b = ui::button(h, choices[k].handler, &panel, ui::kTopLeft, at, {buttonW, ui::kTouch},
                                     choices[k].caption, ui::Palette::button, 22);
        ui::onTap(b, host::bind(gears, choices[k].choose));
        const float noteX = 16 + 2 * ring + buttonW + 16, noteW = panelW - noteX - 16;
        ui::label(h, std::string(choices[k].handler) + "Note", &panel, ui::kTopLeft,
                  {noteX + noteW * 0.5f, y}, {noteW, ui::kTouch + 24}, gearingNote(choices[k].preset), 17,
                  ui::Palette::text, host::Text::Align::Left);
    }
    ui::label(h, "GearingHint", &panel, ui::kBottom, {0, 30}, {panelW - 40, 30},
              "Free to change. Used from your next race on.", 19, ui::Palette::textDim);
    ChartPanel* chart = nullptr;
    // Short of the gearing panel, which reaches further left than the upgrades'.
    host::GameObject& holder = showroomChart(h, "GearingChart", 730, kChartHeight, chart);
    holder.addComponent<GearingView>().panel = chart;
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
    ChoiceMarks& marks = h.createObject("ChoiceMarks").addComponent<ChoiceMarks>();
    const auto& paints = paintMaterials();

    // Three columns of choices; the chosen one sits in a ring of the accent colour.
    const float cellW = 132.0f, cellH = ui::kTouch, gap = ui::kTouchGap, ring = 6.0f;
    const float panelW = 3 * cellW + 2 * gap + 32, panelH = 594.0f;
    host::GameObject& panel =
        ui::panel(h, "CustomizationPanel", nullptr, ui::kTopRight, {-panelW * 0.5f - 10, -10 - panelH * 0.5f},
                  {panelW, panelH}, ui::Palette::panel, 18);
    auto cell = [&](int k, float top) {
        return host::Vec2{(float(k % 3) - 1.0f) * (cellW + gap),
                          top - cellH * 0.5f - float(k / 3) * (cellH + gap)};
    };
    auto markRing = [&](const std::string& name, host::Vec2 at) -> host::GameObject& {
        host::GameObject& m = ui::panel(h, name, &panel, ui::kTop, at, {cellW + 2 * ring, cellH + 2 * ring},
                                        ui::Palette::accent, 15);
        m.getComponent<host::Image>()->raycastTarget = false;
        return m;
    };

    ui::label(h, "PaintTitle", &panel, ui::kTopLeft, {16 + 60, -30}, {120, 32}, "PAINT", 24,
              ui::Palette::textDim, host::Text::Align::Left);
    marks.paintName = ui::label(h, "paintName", &panel, ui::kTopRight, {-16 - 100, -30}, {200, 32}, "", 24,
                                ui::Palette::accent, host::Text::Align::Right);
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
    const float paintTop = -56.0f;
    for (size_t k = 0; k < paintButtons.size(); ++k) {
        const host::Vec2 at = cell(int(k), paintTop);
        marks.paintMarks[k] = markRing(std::string(paintButtons[k].handler) + "Mark", at);
        host::Color swatch = paints[k]->color;
        host::Button& b = ui::button(h, paintButtons[k].handler, &panel, ui::kTop, at, {cellW, cellH},
                                     paintButtons[k].caption, swatch, 20);
        // Dark text on the light paints, so every caption reads.
        if (k == 2)
            if (auto* caption = b.gameObject().child(std::string(paintButtons[k].handler) + "Label"))
                caption->getComponent<host::Text>()->color = host::Color::rgba8(20, 20, 24);
        ui::onTap(b, host::bind(custom, paintButtons[k].set));
    }

    const float rimTitleY = paintTop - 2 * cellH - gap - 34;
    ui::label(h, "RimTitle", &panel, ui::kTopLeft, {16 + 60, rimTitleY}, {120, 32}, "RIMS", 24,
              ui::Palette::textDim, host::Text::Align::Left);
    marks.rimName = ui::label(h, "rimName", &panel, ui::kTopRight, {-16 - 100, rimTitleY}, {200, 32}, "", 24,
                              ui::Palette::accent, host::Text::Align::Right);
    void (Customization::*rimHandlers[9])() = {
        &Customization::SetRim1, &Customization::SetRim2, &Customization::SetRim3,
        &Customization::SetRim4, &Customization::SetRim5, &Customization::SetRim6,
        &Customization::SetRim7, &Customization::SetRim8, &Customization::SetRim9};
    const float rimTop = rimTitleY - 26;
    for (int k = 0; k < 9; ++k) {
        const std::string handler = "SetRim" + std::to_string(k + 1);
        const host::Vec2 at = cell(k, rimTop);
        marks.rimMarks[size_t(k)] = markRing(handler + "Mark", at);
        host::Button& b = ui::button(h, handler, &panel, ui::kTop, at, {cellW, cellH}, std::to_string(k + 1),
                                     ui::Palette::button, 22);
        // The design's picture on the left, its number on the right.
        host::GameObject& picture =
            h.createUiObject(handler + "Picture", &b.gameObject(), ui::kLeft, {8 + 34, 0}, {68, 68});
        auto& image = picture.addComponent<host::Image>();
        image.picture = h.loadPicture(rimPictureName(k + 1));
        image.raycastTarget = false;
        if (auto* caption = b.gameObject().child(handler + "Label")) {
            auto* r = caption->getComponent<host::UiRect>();
            r->anchor = ui::kRight;
            r->setSize({40, 40});
            r->setAnchoredPosition({-28, 0});
        }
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
