#include "menus/MapNotices.h"

#include <cmath>

#include "menus/LevelMenu.h"
#include "profile/ProfileKeys.h"

std::string MapNotices::DistanceLabel(double metres) {
    if (metres == 804.0) return "1/2 MILE (804 m)";
    if (metres == 402.0) return "1/4 MILE (402 m)";
    return std::to_string(static_cast<long long>(std::lround(metres))) + " m";
}

std::string MapNotices::Notice(const host::ProfileStore& profile) {
    std::string problem = profile.loadProblem();
    if (!problem.empty()) return problem;
    if (profile.readInt(ProfileKeys::carNumber, -1) == -1)
        return "No car yet: visit the DEALER and buy your first car.";
    float tier = profile.readFloat(ProfileKeys::playerCarLevelFloored, 0.0f);
    int rank = LevelMenu::carRank;
    if (!(tier >= 0.0f && tier < 1.0e6f)) return "";
    int carTier = static_cast<int>(tier);
    if (carTier == rank) return "";
    if (carTier == 0) return "Open UPGRADES once to have your car rated for the story races.";
    if (carTier < rank)
        return "Story races need a tier " + std::to_string(rank) +
               " car. Visit UPGRADES to raise yours (tier " + std::to_string(carTier) + ").";
    return "Your car is tier " + std::to_string(carTier) + ": story races of tier " + std::to_string(rank) +
           " need a tier " + std::to_string(rank) + " car.";
}

void MapNotices::onFrame() {
    if (host::Text* t = distanceText.get()) t->text = "DISTANCE: " + DistanceLabel(LevelMenu::length);
    if (host::Text* t = noticeText.get()) t->text = Notice(host().profile());
}

void MapNotices::remapRefs(const host::CloneMap& map) {
    map(distanceText);
    map(noticeText);
}
