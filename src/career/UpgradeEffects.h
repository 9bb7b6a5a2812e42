// Beside the upgrade shop's prices: for each part, what its next step changes in the
// car ("TORQUE +5% → +7.5%", from the tuning tables the car itself is given), and its
// button locked while the step cannot be bought (the price not covered, or the top
// level reached), so a press that would do nothing is seen not to before it is tried.
#pragma once

#include <array>

#include "host/Host.h"

class UpgradeEffects : public host::ComponentOf<UpgradeEffects> {
public:
    /// In the order of kUpgradeParts; any may be absent.
    std::array<host::Ref<host::Text>, 5> nextStep;
    std::array<host::Ref<host::Button>, 5> buttons;
    /// The button's caption: "UPGRADE", or "MAX" at the top level.
    std::array<host::Ref<host::Text>, 5> captions;

    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;
};
