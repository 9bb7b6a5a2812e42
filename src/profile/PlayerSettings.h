// The player's settings: one row per setting (its profile key, label, default, range and
// the names of its values), so the settings screen, the game and the tests read one
// table. Stored as ints under their own keys; a stored value that is out of range, or
// of the wrong type, reads as the default (profile values are untrusted).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/ProfileStore.h"

namespace PlayerSettings {

struct SettingRow {
    /// Profile key ([int]).
    std::string_view key;
    /// What the settings screen calls it.
    std::string_view label;
    std::int32_t defaultValue;
    std::int32_t minValue, maxValue;
    /// Names of the values from minValue up, when they have names ("Off", "On"); empty
    /// for plain numbers.
    std::span<const std::string_view> valueNames;
};

inline constexpr std::string_view kOffOn[] = {"Off", "On"};
inline constexpr std::string_view kUnitNames[] = {"km/h", "mph"};

/// The player launches the car on green (reaction time, red light); off: the countdown
/// launches it.
inline constexpr SettingRow proStart{"proStart", "Pro start", 0, 0, 1, kOffOn};
/// Units of the speeds on the time slip and the timing boards: 0 km/h, 1 mph.
inline constexpr SettingRow speedUnits{"speedUnits", "Units", 0, 0, 1, kUnitNames};
inline constexpr std::int32_t kKmh = 0, kMph = 1;

/// Every setting, in the order the settings screen lists them.
inline constexpr const SettingRow* kRows[] = {&proStart, &speedUnits};

/// The stored value, or the default when it is missing or out of range.
std::int32_t read(const host::ProfileStore& profile, const SettingRow& row);
/// Stores `value` clamped into the row's range.
void write(host::ProfileStore& profile, const SettingRow& row, std::int32_t value);
/// The next value after the stored one, wrapping from the maximum to the minimum; stored.
std::int32_t cycle(host::ProfileStore& profile, const SettingRow& row);
/// The value's name ("On", "mph"), or the number in decimal.
std::string valueName(const SettingRow& row, std::int32_t value);

} // namespace PlayerSettings
