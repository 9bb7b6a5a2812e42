// The garage's own-car picker: steps through the cars the player owns (those the
// dealer recorded as bought, and the current car) and makes the one shown the current
// car at once, so what stands in the garage is what the player races.
#pragma once

#include <cstdint>
#include <vector>

#include "host/Host.h"

class OwnedCars : public host::ComponentOf<OwnedCars> {
public:
    /// "CAR 2 OF 3"; may be absent.
    host::Ref<host::Text> ownedCarText;
    /// Tells a newcomer where to get a car; empty once one is owned. May be absent.
    host::Ref<host::Text> garageMessage;
    /// The two step buttons; they are locked while there is nothing to step to.
    host::Ref<host::Button> previousButton, nextButton;

    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;

    void PreviousOwnedCar();
    void NextOwnedCar();

    /// Owned car numbers in ascending order.
    static std::vector<std::int32_t> List(const host::ProfileStore& profile);

private:
    void step(int direction);
    /// Makes `carNumber` the current car, rates it for the story ladder and places it again.
    void choose(std::int32_t carNumber);
};
