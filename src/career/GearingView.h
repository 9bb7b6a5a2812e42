// The gearing screen's chart: road speed against RPM in every gear of the three
// presets (the chosen one bold), the green window and each gear's shift point, and each
// preset's predicted 1/4-mile time from the game's own model run headless
// (replay/Prediction). Redrawn only when the car, its levels, the preset or the units change.
#pragma once

#include <cstdint>
#include <string>

#include "host/Component.h"
#include "host/Ref.h"
#include "replay/ChartSeries.h"
#include "vehicle/CarLevels.h"

class ChartPanel;

class GearingView : public host::ComponentOf<GearingView> {
public:
    /// The panel it draws on; set in the screen.
    host::Ref<ChartPanel> panel;
    /// What it shows, as last worked out: the car, the preset shown as chosen (the
    /// screen's reading, 1 for a car never given one) and each preset's prediction.
    std::string templateName;
    CarLevels levels;
    std::int32_t chosen = -1;
    Prediction predicted[3];

    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override { map(panel); }

private:
    bool drawn_ = false;
    bool mph_ = false;
    CarModel model_;
};
