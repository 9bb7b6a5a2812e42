// The units the player reads speeds in (the settings' "Units": km/h or mph): the
// readouts' numbers and captions. The game's own rules (the 100 km/h times, rewards)
// stay in km/h whatever is shown.
#pragma once

#include <cstdint>
#include <string>

#include "host/ProfileStore.h"

class SpeedUnits {
public:
    /// Miles per hour in one metre per second.
    static constexpr double kMphPerMetrePerSecond = 3600.0 / 1609.344;

    /// PlayerSettings::kKmh or kMph, as the profile holds it.
    static std::int32_t Read(const host::ProfileStore& profile);
    /// "KM/H" or "MPH".
    static const char* Caption(std::int32_t units);
    /// The whole number a readout shows: `kmh` (the car's own reading) as it is, or
    /// `metresPerSecond` in whole mph.
    static std::int32_t Shown(std::int32_t units, std::int32_t kmh, double metresPerSecond);
};
