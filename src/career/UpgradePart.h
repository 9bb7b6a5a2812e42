// The five parts the upgrade shop sells, one row each: the level it raises (its tuning
// slot gives the per-car profile key and the tuning object, see vehicle/CarLevels), its
// base price, the button's handler and the fields of the shop and of its cost panel
// that hold it. The shop, the cost panel and the screen go through this table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/Ref.h"
#include "vehicle/CarLevels.h"

namespace host {
class Text;
}
class ShowUpgradeCost;
class VehicleTuning;

struct UpgradePart {
    /// "Engine": the panel's texts are named <name>Level and <name>UpgradeCost, the
    /// button Tune<name> after its handler.
    std::string_view name;
    std::string_view title;         ///< the caption of its row in the shop ("ENGINE")
    std::int32_t CarLevels::*level; ///< the level it raises (its slot: key, range, tuning object)
    std::int32_t basePrice;         ///< dollars, the first step on a car of base level 1
    std::int32_t* upgradeCost;      ///< the shop's price of the next step (a VehicleTuning static)
    void (VehicleTuning::*tune)();  ///< the button's handler
    host::Ref<host::Text> ShowUpgradeCost::*levelText;
    host::Ref<host::Text> ShowUpgradeCost::*costText;
    std::int32_t ShowUpgradeCost::*levelCopy; ///< the panel's copy of the level
    std::int32_t ShowUpgradeCost::*costCopy;  ///< the panel's copy of the price
    /// What a level does to the car, in the shop's words ("TORQUE"), and its amount at
    /// `level` ("+5%") as the car's tuning object of that level gives it; `massKg` is the
    /// car's mass (the body's amount is a weight).
    std::string_view effect;
    std::string (*amount)(std::int32_t level, double massKg);
    std::string_view unit; ///< after the second amount (" kg"), or ""

    /// "TORQUE +5% → +7.5%": what the next step changes; "" at the top level or beyond.
    std::string NextStep(std::int32_t atLevel, double massKg) const;

    const TuningSlot& slot() const { return tuningSlot(level); }
};

/// Engine, transmission, differential, body and grip, in the shop's order.
extern const std::array<UpgradePart, 5> kUpgradeParts;
