/*
 * Draws the dyno chart for the profile's current car and redraws it only when something it depends
 * on has changed. onFrame polls the profile, compares it with the values kept from the last
 * drawing, and on a difference runs the predictions and hands the chart to the panel. SelectPart
 * forces a redraw by clearing drawn_.
 */
#include "career/DynoView.h"

#include "career/UpgradePart.h"
#include "data/CarTable.h"
#include "host/Host.h"
#include "profile/PlayerSettings.h"
#include "profile/ProfileKeys.h"
#include "replay/ChartPanel.h"

namespace {
// Goes through kTuningSlots, so a level takes part in the comparison only if it has a slot there.
bool sameLevels(const CarLevels& a, const CarLevels& b) {
    for (const TuningSlot& s : kTuningSlots)
        if (a.*s.level != b.*s.level) return false;
    return true;
}
} // namespace

void DynoView::SelectPart(std::int32_t index) {
    // Keeps selectedPart a valid index for kUpgradeParts in onFrame; choosing the same part again
    // costs no redraw.
    if (index < 0 || index >= static_cast<std::int32_t>(kUpgradeParts.size()) || index == selectedPart)
        return;
    selectedPart = index;
    drawn_ = false;
}

void DynoView::onFrame() {
    host::Host& h = host();
    ChartPanel* p = panel.get();
    if (!p) return;
    // Done before the early returns below, so the chips are coloured even when there is no car row
    // or nothing to redraw.
    for (std::size_t k = 0; k < partButtons.size(); ++k)
        if (host::Button* b = partButtons[k].get())
            if (auto* img = b->gameObject().getComponent<host::Image>())
                img->color = static_cast<std::int32_t>(k) == selectedPart ? host::Color::rgba8(196, 82, 8)
                                                                          : host::Color::rgba8(58, 66, 88);
    const std::int32_t carNumber = h.profile().readInt(ProfileKeys::carNumber, 0);
    const CarRow* row = CarTable::find(carNumber);
    if (!row) return;
    // As the car will race: a preset never chosen races as 0.
    const CarLevels current = CarLevels::read(h.profile(), carNumber, ProfileKeys::kRaceGearsDefault);
    const bool mph = PlayerSettings::read(h.profile(), PlayerSettings::speedUnits) == PlayerSettings::kMph;
    if (drawn_ && templateName == row->templateName && sameLevels(current, levels) && mph == mph_) return;
    // Must come before templateName is updated, or a change of car would go unnoticed. A model
    // that was not found is looked up again at each redraw.
    if (templateName != row->templateName || !model_.found)
        model_ = CarModel::Of(std::string(row->templateName));
    templateName = std::string(row->templateName);
    levels = current;
    mph_ = mph;
    drawn_ = true;

    const UpgradePart& part = kUpgradeParts[static_cast<std::size_t>(selectedPart)];
    CarLevels after = levels;
    // At kMaxLevel there is no next step: next is reset to an empty prediction and the chart gets
    // null for both the raised levels and their prediction.
    const bool canRise = after.*part.level < kMaxLevel;
    if (canRise) after.*part.level += 1;
    const float dt = h.time().fixedDeltaTime();
    now = Prediction::Of(templateName, levels, 402.0, dt);
    next = canRise ? Prediction::Of(templateName, after, 402.0, dt) : Prediction{};
    std::string name(part.title);
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    ChartUnits units{mph};
    p->Show(ChartSeries::DynoChart(model_, levels, canRise ? &after : nullptr, name, now,
                                   canRise ? &next : nullptr, units));
}
