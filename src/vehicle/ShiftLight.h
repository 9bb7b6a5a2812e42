// The shift light's rule, in one place: how far an engine speed lights the cluster's
// four bars for a car's ideal shift speed, and the green window (bar 2 lit, bar 3 not)
// in which an upshift counts as perfect. The cluster draws the light with it and
// publishes the flag the race counts perfect shifts by; dragsim and the playtest
// driver shift in the window it gives.
#pragma once

#include <cstdint>

#include "profile/Saturating.h"

namespace ShiftLight {

/// Engine-speed step per bar, RPM: the cluster's spacingRPM unless a screen changes it.
inline constexpr std::int32_t kSpacingRPM = 250;
/// The level at which the light shows the window: bars 0 to 2 lit, bar 3 unlit.
inline constexpr std::int64_t kGreenLevel = 3;

/// The light's level: bars with a lower index are lit (may be negative or above 4).
/// rpm / spacing - 3 bestRPM / 800, both divisions truncating toward zero, in 64 bits
/// so no template value overflows; a spacing of 0 counts as 1.
constexpr std::int64_t level(std::int32_t rpm, std::int32_t bestRPM, std::int32_t spacingRPM = kSpacingRPM) {
    const std::int64_t spacing = spacingRPM != 0 ? spacingRPM : 1;
    return static_cast<std::int64_t>(rpm) / spacing - (3 * static_cast<std::int64_t>(bestRPM)) / 800;
}

/// The light shows the green window at this level.
constexpr bool isGreen(std::int64_t level) {
    return level == kGreenLevel;
}

/// Engine speeds, RPM, from low to high inclusive.
struct RpmWindow {
    std::int32_t low = 0;  ///< first RPM that shows green
    std::int32_t high = 0; ///< last RPM that shows green
};

/// The engine speeds of 0 and above at which level() is green for `bestRPM` with a
/// positive spacing: [spacing x (k + 3), spacing x (k + 4)), k = 3 x bestRPM / 800.
/// Ends beyond the 32-bit range stop there.
constexpr RpmWindow greenWindow(std::int32_t bestRPM, std::int32_t spacingRPM = kSpacingRPM) {
    const std::int64_t spacing = spacingRPM > 0 ? spacingRPM : 1;
    // From 0 RPM up, level() rises by one every `spacing` RPM.
    const std::int64_t low = (kGreenLevel - level(0, bestRPM, spacingRPM)) * spacing;
    return {Saturating::clampToInt32(low), Saturating::clampToInt32(low + spacing - 1)};
}

} // namespace ShiftLight
