// The upgrade shop "Upgrades": keeps the current car's five upgrade levels, their
// prices and the car level up to date every frame, shows the levels on the car in the
// screen, and buys one step of a part when its button is pressed. It is the only
// place that writes the car level and the tier to the profile. The parts are the rows
// of career/UpgradePart.
#pragma once

#include <cstdint>

#include "host/Component.h"
#include "host/Ref.h"
#include "profile/ProfileKeys.h"
#include "vehicle/CarLevels.h"

class Car;
struct UpgradePart;

// The design's level fields (engineLevel … gripLevel: upgrade levels 0 to 6;
// transGearsLevel, differentialGearsLevel: gearing presets 0 to 2, chosen in the
// gearing screen) are the inherited CarLevels, re-read every frame.
class VehicleTuning : public host::ComponentOf<VehicleTuning>, public CarLevels {
public:
    // --- Process-wide values ----------------------------------------------------------
    /// Price in dollars of the next step of each part; the cost panel shows them.
    static inline std::int32_t engineUpgradeCost = 0;
    static inline std::int32_t transmissionUpgradeCost = 0;
    static inline std::int32_t differentialUpgradeCost = 0;
    static inline std::int32_t bodyUpgradeCost = 0;
    static inline std::int32_t gripUpgradeCost = 0;
    /// The current car's number, set on begin; -1 before.
    static inline std::int32_t carNumber = -1;

    /// Car level added per upgrade step (1/32).
    static constexpr float kLevelPerStep = 0.03125f;

    // --- Fields ------------------------------------------------------------------------
    /// Money balance in dollars as last read.
    std::int32_t money = 0;
    float playerCarLevel = 1.0f;
    float playerCarLevelFloored = 1.0f;
    /// Base level of the car model, read on begin.
    float carDefaultLevel = 1.0f;
    /// The car shown in the screen (tagged "Player").
    host::Ref<Car> playerCar;

    VehicleTuning();

    void onBegin() override;
    void remapRefs(const host::CloneMap& map) override;
    void onFrame() override;

    void TuneEngine();
    void TuneTransmission();
    void TuneDifferential();
    void TuneBody();
    void TuneGrip();
    /// Gives `playerCar` tuning objects of the seven levels; a level out of range leaves its field.
    void InitializeCar();

    /// Buys one step of `part` at its last computed price: nothing when the money is short
    /// or the level is not 0 to 5.
    void Tune(const UpgradePart& part);

    /// (level + 1) × base price × the base level truncated. A level outside 0 to 6
    /// counts as the nearest bound and a negative base level as 0, so no price is
    /// negative; a base level no real profile holds stops at the 32-bit range.
    static std::int32_t UpgradePrice(std::int32_t level, std::int32_t basePrice, float defaultLevel);
    /// UpgradePrice at the career pace `profile` holds, for a car of that base level's tier:
    /// the price the shop asks.
    static std::int32_t StepPrice(const host::ProfileStore& profile, std::int32_t level,
                                  std::int32_t basePrice, float defaultLevel);
    /// A car model's base level plus 1/32 per upgrade step: the car level.
    static float CarLevel(float defaultLevel, const CarLevels& levels);
    /// Writes the car level and the tier of car `carNumber` as this shop computes them
    /// (its model's base level and its stored upgrades), for a car just bought or made
    /// current: the map and the stats panel then speak of it before the shop is opened.
    /// A number without a model writes nothing.
    static void RateCar(host::ProfileStore& profile, std::int32_t carNumber);
};
