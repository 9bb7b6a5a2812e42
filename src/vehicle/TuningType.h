// Upgrade levels of a car's upgradable aspects, and the table lookup every tuning
// class shares. Levels are plain 32-bit integers in the profile, so any value can
// arrive here; unknown ones fall back to the stock value.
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

/// One column of an upgrade table: levels 1 to 5 from a five-entry row, level 6 on its
/// own, anything else (0, negative, above 6) the stock value.
struct TuningColumn {
    double stock;
    double levels1To5[5];
    double level6;

    constexpr double at(TuningType type) const {
        const auto level = static_cast<std::int32_t>(type);
        if (level >= 1 && level <= 5) return levels1To5[level - 1];
        if (level == 6) return level6;
        return stock;
    }
};
