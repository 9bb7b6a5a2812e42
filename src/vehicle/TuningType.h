// Upgrade levels of a car's upgradable aspects. Levels are plain 32-bit integers in the
// profile, so any value can arrive here; the tuning table (TuningTable.cpp) gives
// unknown ones the stock value.
#pragma once

#include <cstdint>

/// Upgrade level of one aspect (engine, transmission, differential, body, grip).
enum class TuningType : std::int32_t {
    Level0Stock = 0,
    Level1StreetSpec = 1,
    Level2TunerSpec = 2,
    Level3SportsSpec = 3,
    Level4RaceSpec = 4,
    Level5DragSpec = 5,
    Level6MagicSpec = 6,
};

/// Highest upgrade level (Level6MagicSpec); the shop sells steps up to it.
inline constexpr std::int32_t kMaxLevel = 6;

/// A stored upgrade level as the game uses it: a value outside 0 to 6 (a damaged or
/// hand-edited profile) counts as the nearest bound, so prices, the car level, the
/// rewards that follow from it and a race's car set-up all see one level in range.
constexpr std::int32_t clampTuningLevel(std::int32_t level) {
    return level < 0 ? 0 : level > kMaxLevel ? kMaxLevel : level;
}
