// A car's seven upgrade levels and gearing presets as the profile stores them, and the
// one table of the seven tuning slots: each slot's per-car profile key, its range and
// the tuning object of the car it replaces. The race screens, the upgrade shop and the
// tools read, count and apply levels through it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "vehicle/GearsTuningType.h"
#include "vehicle/TuningType.h"

namespace host {
class ProfileStore;
}
class Car;

/// The seven levels and presets a car can be given, in the order they are applied.
/// Components holding the design's working values of them inherit these fields.
struct CarLevels {
    std::int32_t engineLevel = 0;            ///< upgrade level 0 to 6
    std::int32_t transmissionLevel = 0;      ///< upgrade level 0 to 6
    std::int32_t transGearsLevel = 0;        ///< gearing preset 0 to 2
    std::int32_t differentialLevel = 0;      ///< upgrade level 0 to 6
    std::int32_t differentialGearsLevel = 0; ///< gearing preset 0 to 2
    std::int32_t bodyLevel = 0;              ///< upgrade level 0 to 6
    std::int32_t gripLevel = 0;              ///< upgrade level 0 to 6

    /// The stored levels of car `carNumber`: an absent upgrade level reads 0, an absent
    /// preset `presetDefault` (the race screens use 0, the showroom screens 1). An upgrade
    /// level outside 0 to 6 reads as the nearest bound (clampTuningLevel); presets are
    /// read as stored.
    static CarLevels read(const host::ProfileStore& profile, std::int32_t carNumber,
                          std::int32_t presetDefault);

    /// Gives `car` a new tuning object for every value that is a valid level or preset,
    /// in field order; a value out of range (a preset no table knows) leaves that tuning
    /// as it was.
    void applyTo(Car& car) const;

    /// The five upgrade levels summed (in 64 bits: stored levels are untrusted), the
    /// steps that raise a car's level above its model's.
    std::int64_t upgradeSteps() const;
};

/// One tuning slot of a car.
struct TuningSlot {
    std::string_view levelKey;      ///< per-car profile key name: "engineLevel" + car number
    std::int32_t CarLevels::*level; ///< its field
    bool preset;                    ///< a gearing preset 0 to kMaxPreset, else an upgrade 0 to kMaxLevel
    /// Stores a tuning object of `level` (already checked to be in range) in the car's field.
    void (*fit)(Car& car, std::int32_t level);

    /// The highest value it takes (the lowest is 0).
    constexpr std::int32_t highest() const { return preset ? kMaxPreset : kMaxLevel; }
};

/// The seven slots, in the order of CarLevels' fields.
extern const std::array<TuningSlot, 7> kTuningSlots;

/// The slot of one of CarLevels' fields.
const TuningSlot& tuningSlot(std::int32_t CarLevels::*level);
