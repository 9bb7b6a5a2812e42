// The gearing screen "Tuning": one of three presets for the current car, free of
// charge, setting the gearbox and the final drive to the same preset. The text names
// the gearbox's preset; a car never given one shows preset 1 here (races use 0).
#pragma once

#include <cstdint>

#include "host/Component.h"
#include "host/Ref.h"
#include "host/Ui.h"

class TuneGears : public host::ComponentOf<TuneGears> {
public:
    /// The current car's number, refreshed every frame.
    static inline std::int32_t carNumber = 0;

    /// Gearbox preset of the current car, 0 to 2.
    std::int32_t transGearsLevel = 1;
    /// Final-drive preset of the current car, 0 to 2.
    std::int32_t differentialGearsLevel = 1;
    /// Names the chosen range.
    host::Ref<host::Text> gearMode;

    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;

    /// "Long Range": preset 0 (Stock).
    void TuneGearingSpecs1();
    /// "Medium Range": preset 1 (ShortSportsSpec).
    void TuneGearingSpecs2();
    /// "Low Range": preset 2 (ShortDragSpec).
    void TuneGearingSpecs3();

private:
    void choose(std::int32_t preset);
};
