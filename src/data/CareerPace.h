// What a car and an upgrade cost at each career pace, one row per tier. At the standard
// pace every price is the dealer's and the shop's own; at the long pace a tier's cars,
// and the upgrades of a car of that tier, cost a percentage of it that grows with the
// tier, so each tier takes longer to climb than the one before. Prizes, the gift and
// the races themselves are the same at both paces: the pace only changes what the
// money buys. The setting is PlayerSettings::careerPace.
#pragma once

#include <cstdint>

#include "host/ProfileStore.h"

namespace CareerPace {

struct TierRow {
    std::int32_t tier;
    /// Percent of the standard price at the long pace, 125 to 270 here.
    std::int32_t longPricePercent;
};

// Set with `dragsim --career --pace long` (seeds 1 to 6): shifting in the green window
// the player reaches tier 2 in 18 to 23 minutes, each later tier takes at least 7
// minutes longer than the one before and the game 4.1 to 4.3 hours; shifting late, about
// 10 hours, never stuck. Tier 1 keeps a first car within the first-start money
// (3000 x 125 % = 3750 of 4000).
inline constexpr TierRow kTiers[] = {
    {1, 125}, {2, 125}, {3, 160}, {4, 225}, {5, 270},
};

/// The percent of the standard price for a tier at `pace` (PlayerSettings' values): 100 at
/// the standard pace, the tier's row at the long one; a tier below the table takes its
/// first row, one above it its last.
std::int32_t PricePercent(std::int32_t pace, std::int32_t tier);
/// `dollars` (a standard price, 0 or more) at `pace` for a tier: unchanged at 100 %,
/// else scaled and rounded to the nearest $10, at most the largest int.
std::int32_t Price(std::int32_t dollars, std::int32_t pace, std::int32_t tier);
/// The same at the pace the profile holds (a missing or damaged value is the standard pace).
std::int32_t Price(const host::ProfileStore& profile, std::int32_t dollars, std::int32_t tier);

} // namespace CareerPace
