// "Time trial" on the map: the player against their own best run with the current car
// over the chosen distance, shown as a see-through ghost instead of a computer opponent
// (replay/GhostFollower), for no prize. Without a best run it says so on its button and
// cannot be started. Opening the map ends any time trial, so every other race is as ever.
#pragma once

#include <cstdint>
#include <string>

#include "host/Component.h"
#include "host/Ref.h"
#include "host/Ui.h"

class TimeTrial : public host::ComponentOf<TimeTrial> {
public:
    /// Set in the screen: the button and its caption.
    host::Ref<host::Button> button;
    host::Ref<host::Text> caption;

    void onBegin() override;
    void onFrame() override;
    /// Starts the time trial: loads the casual race screen against the best run.
    void StartTimeTrial();
    void remapRefs(const host::CloneMap& map) override {
        map(button);
        map(caption);
    }

private:
    std::int32_t lastCar_ = -2;
    double lastLength_ = -1.0;
    bool available_ = false;
    std::string text_;
};
