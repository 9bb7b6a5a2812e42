// Saves from before the dealer and the garage rated the car they handed over hold a
// car but no tier for it (or the 0 of a shop visited while there was no car yet): the
// map then asked for an UPGRADES visit before any story race. Such a car is rated once,
// as the upgrade shop would, when a menu with the stats panel opens; a tier the profile
// already holds for a car stays as it is.
#pragma once

#include "host/Host.h"

class UnratedCar : public host::ComponentOf<UnratedCar> {
public:
    /// Rates the current car when the profile holds a car of the table but no tier a car
    /// can have (absent, below 1, not a number). Returns true when it wrote the rating.
    static bool RateIfUnrated(host::ProfileStore& profile);

    void onCreate() override;
};
