// The upgrades screen's dyno: torque and power against RPM of the current car at its
// current levels, the stock curve faint behind, the next level of the selected part
// dashed, and the predicted 1/4-mile time and trap speed now and after that step, from
// the game's own model run headless (replay/Prediction, dragsim's numbers). Redrawn only
// when the car, its levels, the part or the units change. SelectPart0 to SelectPart4
// choose the part (the shop's rows, engine first).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/Component.h"
#include "host/Ref.h"
#include "host/Ui.h"
#include "replay/ChartSeries.h"
#include "vehicle/CarLevels.h"

class ChartPanel;

class DynoView : public host::ComponentOf<DynoView> {
public:
    /// The panel it draws on; set in the screen.
    host::Ref<ChartPanel> panel;
    /// A chip per part, in the shop's order: the selected one is lit.
    std::array<host::Ref<host::Button>, 5> partButtons;
    /// The part whose next level is dashed: an index into the shop's parts.
    std::int32_t selectedPart = 0;
    /// What it shows, as last worked out.
    std::string templateName;
    CarLevels levels;
    Prediction now, next;

    void onFrame() override;
    void SelectPart(std::int32_t index);
    void SelectPart0() { SelectPart(0); }
    void SelectPart1() { SelectPart(1); }
    void SelectPart2() { SelectPart(2); }
    void SelectPart3() { SelectPart(3); }
    void SelectPart4() { SelectPart(4); }

    void remapRefs(const host::CloneMap& map) override {
        map(panel);
        for (auto& b : partButtons) map(b);
    }

private:
    bool drawn_ = false;
    bool mph_ = false;
    CarModel model_;
};
