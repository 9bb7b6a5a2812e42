#include "menus/OwnedCars.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "career/PlayerStats.h"
#include "career/VehicleTuning.h"
#include "menus/CarCatalogue.h"
#include "menus/InstantitiatePlayer.h"
#include "profile/ProfileKeys.h"
#include "vehicle/Car.h"
#include "vehicle/CarLevels.h"

std::vector<std::int32_t> OwnedCars::List(const host::ProfileStore& profile) {
    std::vector<std::int32_t> out;
    for (const CarRow& row : CarTable::kRows)
        if (!row.boughtKey.empty() && profile.readInt(row.boughtKey, 0) == 1) out.push_back(row.carNumber);
    // The current car counts as owned even without a record (a profile from before records).
    std::int32_t current = profile.readInt(ProfileKeys::carNumber, -1);
    if (CarCatalogue::Lookup(current) && current != -1 &&
        std::find(out.begin(), out.end(), current) == out.end())
        out.push_back(current);
    std::sort(out.begin(), out.end());
    return out;
}

void OwnedCars::onFrame() {
    const host::ProfileStore& profile = host().profile();
    std::vector<std::int32_t> owned = List(profile);
    std::int32_t current = profile.readInt(ProfileKeys::carNumber, -1);
    auto at = std::find(owned.begin(), owned.end(), current);
    if (host::Text* t = ownedCarText.get())
        t->text = owned.empty() || at == owned.end() ? ""
                                                     : "CAR " + std::to_string(at - owned.begin() + 1) +
                                                           " OF " + std::to_string(owned.size());
    if (host::Text* t = garageMessage.get())
        t->text = owned.empty() ? "Your garage is empty. Visit the DEALER to buy your first car." : "";
    bool canStep = owned.size() > 1 || (owned.size() == 1 && at == owned.end());
    for (auto* b : {previousButton.get(), nextButton.get()})
        if (b) b->interactable = canStep;
}

void OwnedCars::PreviousOwnedCar() {
    step(-1);
}
void OwnedCars::NextOwnedCar() {
    step(+1);
}

void OwnedCars::step(int direction) {
    std::vector<std::int32_t> owned = List(host().profile());
    if (owned.empty()) return;
    std::int32_t current = host().profile().readInt(ProfileKeys::carNumber, -1);
    auto at = std::find(owned.begin(), owned.end(), current);
    const long n = long(owned.size());
    long index = at == owned.end() ? (direction > 0 ? 0 : n - 1) : ((at - owned.begin()) + direction + n) % n;
    if (owned[size_t(index)] == current) return;
    choose(owned[size_t(index)]);
}

void OwnedCars::choose(std::int32_t carNumber) {
    host::ProfileStore& profile = host().profile();
    profile.writeInt(ProfileKeys::carNumber, carNumber);

    // Rate the newly chosen car as the upgrade shop would, so that the map's story
    // ladder and the stats panel speak of the car now in the garage.
    VehicleTuning::RateCar(profile, carNumber);

    // Put the newly chosen car on the spot in place of the old one.
    for (InstantitiatePlayer* placement : host().componentsOf<InstantitiatePlayer>()) {
        if (Car* shown = placement->InstantiatedCar.get()) host().destroy(shown->gameObject());
        placement->CreatePlayer();
    }
    for (PlayerStats* stats : host().componentsOf<PlayerStats>()) {
        stats->car = InstantitiatePlayer::car;
        // The badge of "none" is see-through; a real brand's badge must show again.
        if (host::GameObject* logo = host().findWithTag("Logo"))
            if (auto* image = logo->getComponent<host::Image>()) image->color = host::Color::white();
        stats->ChooseLogo();
    }
}

void OwnedCars::remapRefs(const host::CloneMap& map) {
    map(ownedCarText);
    map(garageMessage);
    map(previousButton);
    map(nextButton);
}
