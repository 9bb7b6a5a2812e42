#include "data/CareerPace.h"

#include "profile/PlayerSettings.h"

namespace CareerPace {

std::int32_t PricePercent(std::int32_t pace, std::int32_t tier) {
    if (pace != PlayerSettings::kLongPace) return 100;
    const TierRow* row = &kTiers[0];
    for (const TierRow& r : kTiers)
        if (r.tier <= tier) row = &r;
    return row->longPricePercent;
}

std::int32_t Price(std::int32_t dollars, std::int32_t pace, std::int32_t tier) {
    const std::int64_t percent = PricePercent(pace, tier);
    if (percent == 100 || dollars <= 0) return dollars;
    const std::int64_t scaled = (std::int64_t(dollars) * percent + 500) / 1000 * 10;
    return scaled > INT32_MAX ? INT32_MAX : std::int32_t(scaled);
}

std::int32_t Price(const host::ProfileStore& profile, std::int32_t dollars, std::int32_t tier) {
    return Price(dollars, PlayerSettings::read(profile, PlayerSettings::careerPace), tier);
}

} // namespace CareerPace
