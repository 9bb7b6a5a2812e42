// Gearing presets of the gearbox and of the final drive (values in TuningTable.cpp).
#pragma once

#include <cstdint>

/// Gearing preset; stored in the profile as a 32-bit integer.
enum class GearsTuningType : std::int32_t {
    Stock = 0,
    ShortSportsSpec = 1,
    ShortDragSpec = 2,
};

/// Highest gearing preset (ShortDragSpec).
inline constexpr std::int32_t kMaxPreset = 2;
