// Gearing presets of the gearbox and of the final drive, and their table lookup.
#pragma once

#include <cstdint>

/// Gearing preset; stored in the profile as a 32-bit integer.
enum class GearsTuningType : std::int32_t {
    Stock = 0,
    ShortSportsSpec = 1,
    ShortDragSpec = 2,
};

/// One column of a gearing table: presets 1 and 2 have their own values, anything
/// else (stock included) adds nothing.
struct GearsTuningColumn {
    double shortSports;
    double shortDrag;

    constexpr double at(GearsTuningType type) const {
        switch (static_cast<std::int32_t>(type)) {
        case 1:
            return shortSports;
        case 2:
            return shortDrag;
        default:
            return 0.0;
        }
    }
};
