/*
 * Turns the stored unit choice into a caption and a whole number; a value other than kMph counts
 * as km/h.
 */
#include "hud/SpeedUnits.h"

#include <cmath>

#include "profile/PlayerSettings.h"
#include "profile/Saturating.h"

std::int32_t SpeedUnits::Read(const host::ProfileStore& profile) {
    return PlayerSettings::read(profile, PlayerSettings::speedUnits);
}

const char* SpeedUnits::Caption(std::int32_t units) {
    return units == PlayerSettings::kMph ? "MPH" : "KM/H";
}

std::int32_t SpeedUnits::Shown(std::int32_t units, std::int32_t kmh, double metresPerSecond) {
    if (units != PlayerSettings::kMph) return kmh;
    // 27.78 m/s is about 62.14 mph and shows as 62.
    return truncToInt32(std::round(metresPerSecond * kMphPerMetrePerSecond));
}
