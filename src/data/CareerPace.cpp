/*
 * Scales standard prices by pace and tier; the profile overload reads the pace and passes it on,
 * so both give the same result.
 */
#include "data/CareerPace.h"

#include <iterator>

#include "profile/PlayerSettings.h"

namespace CareerPace {

std::int32_t PricePercent(std::int32_t pace, std::int32_t tier) {
    if (pace != PlayerSettings::kLongPace) return 100;
    // The rows are tiers 1 to 5 in order.
    const std::int32_t last = std::int32_t(std::size(kTiers));
    // Rows are picked by position, not by their tier field: tier 0 reads index 0, tier 9 index 4.
    return kTiers[tier < 1 ? 0 : tier > last ? last - 1 : tier - 1].longPricePercent;
}

std::int32_t Price(std::int32_t dollars, std::int32_t pace, std::int32_t tier) {
    const std::int64_t percent = PricePercent(pace, tier);
    if (percent == 100 || dollars <= 0) return dollars;
    // Adding 500 rounds halves up: 6500 at 125 % gives 813000 / 1000 * 10 = 8130. 64 bits keep the
    // product from overflowing.
    const std::int64_t scaled = (std::int64_t(dollars) * percent + 500) / 1000 * 10;
    return scaled > INT32_MAX ? INT32_MAX : std::int32_t(scaled);
}

std::int32_t Price(const host::ProfileStore& profile, std::int32_t dollars, std::int32_t tier) {
    return Price(dollars, PlayerSettings::read(profile, PlayerSettings::careerPace), tier);
}

} // namespace CareerPace
