/*
 * Draws the gearing chart for the current car, comparing the three presets. Like a cache, onFrame
 * keeps the car, levels, preset and units of the last drawing and returns early while they still
 * match, which spares three predictions per frame.
 */
#include "career/GearingView.h"

#include "data/CarTable.h"
#include "host/Host.h"
#include "profile/PlayerSettings.h"
#include "profile/ProfileKeys.h"
#include "replay/ChartPanel.h"

void GearingView::onFrame() {
    host::Host& h = host();
    ChartPanel* p = panel.get();
    if (!p) return;
    const std::int32_t carNumber = h.profile().readInt(ProfileKeys::carNumber, 0);
    const CarRow* row = CarTable::find(carNumber);
    if (!row) return;
    const CarLevels current = CarLevels::read(h.profile(), carNumber, ProfileKeys::kShowroomGearsDefault);
    const bool mph = PlayerSettings::read(h.profile(), PlayerSettings::speedUnits) == PlayerSettings::kMph;
    bool same =
        drawn_ && templateName == row->templateName && mph == mph_ && chosen == current.transGearsLevel;
    // Slots marked as presets are left out of this test; a change of the transmission preset is
    // caught through chosen above.
    for (const TuningSlot& s : kTuningSlots)
        if (!s.preset && current.*s.level != levels.*s.level) same = false;
    if (same) return;
    if (templateName != row->templateName || !model_.found)
        model_ = CarModel::Of(std::string(row->templateName));
    templateName = std::string(row->templateName);
    levels = current;
    chosen = current.transGearsLevel;
    mph_ = mph;
    drawn_ = true;
    for (std::int32_t preset = 0; preset < 3; ++preset) {
        // Each run starts from the car's own levels and replaces only the two gear levels, so the
        // predictions differ by gearing alone.
        CarLevels with = levels;
        with.transGearsLevel = preset;
        with.differentialGearsLevel = preset;
        predicted[preset] = Prediction::Of(templateName, with, 402.0, h.time().fixedDeltaTime());
    }
    p->Show(ChartSeries::GearingChart(model_, chosen, predicted, ChartUnits{mph}));
}
