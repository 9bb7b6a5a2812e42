// A time trial's ghost on the casual race screen: the best run re-run headless when the
// race is set up, its car shown in the opponent's lane step for step (Car::ShowRecorded)
// from the step the race's countdown ends, so the race times it as it would an opponent.
// The race's recording becomes a time trial that carries the run it raced. In any other
// race it does nothing.
#pragma once

#include <optional>

#include "host/Component.h"
#include "replay/GhostTrack.h"

class GhostFollower : public host::ComponentOf<GhostFollower> {
public:
    std::optional<GhostTrack> track;

    void onBegin() override;
    void onFixedStep() override;
};
