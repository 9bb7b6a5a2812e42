// The player's settings: one row per setting (its profile key, label, default, range and
// the names of its values), so the settings screen, the game and the tests read one
// table. Each lives under its own key, and stored values are untrusted: a choice that is
// out of range or of the wrong type reads as the default; a level (the volumes) is
// clamped into its range, and one that is not a finite number reads as the default.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/ProfileStore.h"
#include "profile/ProfileKeys.h"

namespace PlayerSettings {

struct SettingRow {
    /// Profile key.
    std::string_view key;
    /// What the settings screen calls it, and what it does in a line under the name.
    std::string_view label, help;
    std::int32_t defaultValue;
    std::int32_t minValue, maxValue;
    /// Names of the values from minValue up, when they have names ("Off", "On"); empty
    /// for a level, which the screen shows as a number and steps with two buttons.
    std::span<const std::string_view> valueNames;
    /// 0: stored as an [int] value. Above 0: stored as a [float], this much per step of
    /// the value (the volumes: steps 0 to 10 of 0.1 each, stored 0.0 to 1.0).
    float floatStep = 0.0f;
};

inline constexpr std::string_view kOffOn[] = {"Off", "On"};
inline constexpr std::string_view kUnitNames[] = {"km/h", "mph"};
inline constexpr std::string_view kQualityNames[] = {"Low", "Medium", "High"};
inline constexpr std::string_view kPaceNames[] = {"Standard", "Long"};

// clang-format off
/// Volume of the sound effects (engine, tyres, crowd, clicks), 0 to 10 tenths.
inline constexpr SettingRow soundVolume{ProfileKeys::soundVolume, "Sound effects", "Engines, tyres, the crowd, the buttons.", 10, 0, 10, {}, 0.1f};
/// Volume of the menus' music, 0 to 10 tenths.
inline constexpr SettingRow musicVolume{ProfileKeys::musicVolume, "Music", "The menus' music.", 10, 0, 10, {}, 0.1f};
/// Units of every speed the game shows: 0 km/h, 1 mph.
inline constexpr SettingRow speedUnits{ProfileKeys::speedUnits, "Units", "Speeds in the race, the slip, the boards.", 0, 0, 1, kUnitNames};
inline constexpr std::int32_t kKmh = 0, kMph = 1;
/// A short vibration on every shift, a double one on a perfect shift (where the phone can).
inline constexpr SettingRow haptics{ProfileKeys::haptics, "Vibration", "A pulse per shift, two for a perfect one.", 1, 0, 1, kOffOn};
/// The player launches the car on green (reaction time, red light); off: the countdown
/// launches it.
inline constexpr SettingRow proStart{ProfileKeys::proStart, "Pro start", "Tap GAS on green to launch. Before green: red light.", 0, 0, 1, kOffOn};
/// The race buttons mirrored: gas on the left, the shift buttons on the right.
inline constexpr SettingRow leftHanded{ProfileKeys::leftHanded, "Left-handed", "Gas on the left, shifts on the right.", 0, 0, 1, kOffOn};
/// Shadow and smoke detail and the cap on the pixel ratio (GraphicsLevel.h).
inline constexpr SettingRow graphicsQuality{ProfileKeys::graphicsQuality, "Graphics", "Lower it on a slow phone.", 2, 0, 2, kQualityNames};
inline constexpr std::int32_t kLow = 0, kMedium = 1, kHigh = 2;
/// How far the money goes: at the long pace cars and upgrades cost more, more so tier by
/// tier (data/CareerPace). Races are the same at both paces.
inline constexpr SettingRow careerPace{ProfileKeys::careerPace, "Career", "Long: cars and upgrades cost more, tier by tier.", 0, 0, 1, kPaceNames};
inline constexpr std::int32_t kStandardPace = 0, kLongPace = 1;
// clang-format on

/// Every setting, in the order the settings screen lists them.
inline constexpr const SettingRow* kRows[] = {&soundVolume, &musicVolume, &speedUnits,      &haptics,
                                              &proStart,    &leftHanded,  &graphicsQuality, &careerPace};

/// The stored value as the row reads it (see the top of the file).
std::int32_t read(const host::ProfileStore& profile, const SettingRow& row);
/// Stores `value` clamped into the row's range.
void write(host::ProfileStore& profile, const SettingRow& row, std::int32_t value);
/// The next value after the stored one, wrapping from the maximum to the minimum; stored.
std::int32_t cycle(host::ProfileStore& profile, const SettingRow& row);
/// Moves the stored value by `steps`, stopping at the range's ends; stored.
std::int32_t step(host::ProfileStore& profile, const SettingRow& row, std::int32_t steps);
/// The value of a float row as it is used (a volume of 0.0 to 1.0), not rounded to a
/// step: the stored float clamped into minValue × floatStep to maxValue × floatStep, or
/// the default's when it is missing or not finite. A choice gives read().
float level(const host::ProfileStore& profile, const SettingRow& row);
/// Stores a float row's level clamped into its range; a value that is not a number
/// changes nothing. A choice stores the level rounded to the nearest value.
void setLevel(host::ProfileStore& profile, const SettingRow& row, float value);
/// The value's name ("On", "mph"), or the number in decimal.
std::string valueName(const SettingRow& row, std::int32_t value);

} // namespace PlayerSettings
