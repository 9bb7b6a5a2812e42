// The upgrade shop's cost panel: for each part (career/UpgradePart) the current level,
// or "Max Level", and the price of the next step as the shop last computed it.
#pragma once

#include <cstdint>

#include "host/Component.h"
#include "host/Ref.h"
#include "host/Ui.h"

class ShowUpgradeCost : public host::ComponentOf<ShowUpgradeCost> {
public:
    host::Ref<host::Text> EngineLevel, EngineUpgradeCost;
    host::Ref<host::Text> TransmissionLevel, TransmissionUpgradeCost;
    host::Ref<host::Text> DifferentialLevel, DifferentialUpgradeCost;
    host::Ref<host::Text> BodyLevel, BodyUpgradeCost;
    host::Ref<host::Text> GripLevel, GripUpgradeCost;

    // Copies made every frame.
    std::int32_t engineLevel = 0, transmissionLevel = 0, differentialLevel = 0, bodyLevel = 0, gripLevel = 0;
    std::int32_t engineUpgradeCost = 0, transmissionUpgradeCost = 0, differentialUpgradeCost = 0,
                 bodyUpgradeCost = 0, gripUpgradeCost = 0;
    /// The current car's number, read every frame.
    std::int32_t currentCar = 0;

    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;
};
