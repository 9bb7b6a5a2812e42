// A plain text readout of one car: speed, engine speed and engaged gear, each with
// its unit word, refreshed every frame (formatted when a number changes).
#pragma once

#include "host/Component.h"
#include "host/Ref.h"
#include "host/Ui.h"
#include "host/ValueText.h"

class Car;

class PlayerOutput : public host::ComponentOf<PlayerOutput> {
public:
    /// The car to report.
    host::Ref<Car> playerCar;
    /// "<km/h> KM/H".
    host::Ref<host::Text> textSpeed;
    /// "<rpm> RPM".
    host::Ref<host::Text> textRPM;
    /// "<gear> GEAR": the engaged gear, 0 in neutral.
    host::Ref<host::Text> textGear;

    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;

private:
    host::ValueText<std::int32_t> shownSpeed_, shownRpm_, shownGear_;
};
