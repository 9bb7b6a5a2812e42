#include "menus/UnratedCar.h"

#include "career/VehicleTuning.h"
#include "data/CarTable.h"
#include "profile/ProfileKeys.h"

bool UnratedCar::RateIfUnrated(host::ProfileStore& profile) {
    const std::int32_t number = profile.readInt(ProfileKeys::carNumber, -1);
    const CarRow* row = CarTable::find(number);
    if (number == -1 || !row || row->defaultLevel < 1.0f) return false;
    // Every car of the table has a tier of at least 1: a stored value below that (or
    // none, or not a number) was never this car's rating.
    if (profile.readFloat(ProfileKeys::playerCarLevelFloored, -1.0f) >= 1.0f) return false;
    VehicleTuning::RateCar(profile, number);
    return true;
}

void UnratedCar::onCreate() {
    RateIfUnrated(host().profile());
}
