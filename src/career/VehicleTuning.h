// The upgrade shop "Upgrades": keeps the current car's five upgrade levels, their
// prices and the car level up to date every frame, shows the levels on the car in the
// screen, and buys one step of a component when its button is pressed. It is the only
// place that writes the car level and the tier to the profile.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/Component.h"
#include "host/Ref.h"

class Car;

class VehicleTuning : public host::ComponentOf<VehicleTuning> {
public:
    // --- Process-wide values ----------------------------------------------------------
    /// Price in dollars of the next step of each component; the cost panel shows them.
    static inline std::int32_t engineUpgradeCost = 0;
    static inline std::int32_t transmissionUpgradeCost = 0;
    static inline std::int32_t differentialUpgradeCost = 0;
    static inline std::int32_t bodyUpgradeCost = 0;
    static inline std::int32_t gripUpgradeCost = 0;
    /// The current car's number, set on begin; -1 before.
    static inline std::int32_t carNumber = -1;

    /// Base prices in dollars of the first step (multiplied by the step and the base level).
    static constexpr std::int32_t kEngineBasePrice = 650;
    static constexpr std::int32_t kTransmissionBasePrice = 450;
    static constexpr std::int32_t kDifferentialBasePrice = 450;
    static constexpr std::int32_t kBodyBasePrice = 350;
    static constexpr std::int32_t kGripBasePrice = 350;
    /// Highest upgrade level.
    static constexpr std::int32_t kMaxLevel = 6;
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
    /// Upgrade levels 0 to 6.
    std::int32_t engineLevel = 0, transmissionLevel = 0, differentialLevel = 0, bodyLevel = 0, gripLevel = 0;
    /// Gearing presets 0 to 2 (chosen in the gearing screen).
    std::int32_t transGearsLevel = 1, differentialGearsLevel = 1;

    void onBegin() override;
    void onFrame() override;

    void TuneEngine();
    void TuneTransmission();
    void TuneDifferential();
    void TuneBody();
    void TuneGrip();
    /// Gives `playerCar` tuning objects of the seven levels; a level out of range leaves its field.
    void InitializeCar();

    /// (level + 1) × base price × the base level truncated, stopping at the ends of the
    /// 32-bit range for levels or base levels no real profile holds.
    static std::int32_t UpgradePrice(std::int32_t level, std::int32_t basePrice, float defaultLevel);

private:
    void Tune(std::int32_t& level, std::int32_t cost, std::string_view keyName);
};
