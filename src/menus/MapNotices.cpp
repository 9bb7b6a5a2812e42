/*
 * Rewrites the map's labels every frame from the profile and from LevelMenu's shared distance and
 * tier, so a choice shows without any call from the buttons. The static functions work out the
 * texts, and onFrame puts them into whichever labels are present.
 */
#include "menus/MapNotices.h"

#include <cmath>
#include <utility>

#include "career/Results.h"
#include "profile/Saturating.h"

#include "menus/LevelMenu.h"
#include "profile/ProfileKeys.h"

// Exact comparison works because the distance buttons store these same whole numbers. Another
// distance is rounded: 1000.4 gives "1000 m".
std::string MapNotices::DistanceLabel(double metres) {
    if (metres == 804.0) return "1/2 MILE (804 m)";
    if (metres == 402.0) return "1/4 MILE (402 m)";
    return std::to_string(static_cast<long long>(std::lround(metres))) + " m";
}

// The first matching case wins: a load problem hides the missing car, which hides a tier mismatch.
std::string MapNotices::Notice(const host::ProfileStore& profile) {
    std::string problem = profile.loadProblem();
    if (!problem.empty()) return problem;
    if (profile.readInt(ProfileKeys::carNumber, -1) == -1)
        return "No car yet: visit the DEALER and buy your first car.";
    float tier = profile.readFloat(ProfileKeys::playerCarLevelFloored, 0.0f);
    int rank = LevelMenu::carRank;
    // Turns away NaN, negative and huge values, which keeps the cast below within the int range.
    if (!(tier >= 0.0f && tier < 1.0e6f)) return "";
    // Cut toward zero as in LevelMenu::goToStory, so the notice agrees with the check at the race:
    // 2.9 counts as tier 2.
    int carTier = static_cast<int>(tier);
    if (carTier == rank) return "";
    // 0 is also what a missing rating reads as, so this case must come before the "too low" one.
    if (carTier == 0) return "Open UPGRADES once to have your car rated for the story races.";
    if (carTier < rank)
        return "Story races need a tier " + std::to_string(rank) +
               " car. Visit UPGRADES to raise yours (tier " + std::to_string(carTier) + ").";
    // Only a car above the ladder's tier gets here; it is refused as well, since the tiers must be
    // equal.
    return "Your car is tier " + std::to_string(carTier) + ": story races of tier " + std::to_string(rank) +
           " need a tier " + std::to_string(rank) + " car.";
}

std::string MapNotices::LoanerHint(const host::ProfileStore& profile) {
    return profile.readInt(ProfileKeys::carNumber, -1) == -1
               ? "Until you buy a car at the DEALER, you race a loaner car."
               : "";
}

void MapNotices::onFrame() {
    const host::ProfileStore& profile = host().profile();
    if (host::Text* t = distanceText.get()) t->text = "DISTANCE: " + DistanceLabel(LevelMenu::length);
    if (host::Text* t = noticeText.get()) t->text = Notice(profile);
    if (host::Text* t = loanerText.get()) t->text = LoanerHint(profile);
    // Any distance other than 804 marks the quarter mile button as chosen.
    const bool half = LevelMenu::length == 804.0;
    for (auto [button, chosen] :
         {std::pair{quarterMileButton.get(), !half}, std::pair{halfMileButton.get(), half}})
        if (button)
            if (auto* face = button->gameObject().getComponent<host::Image>())
                face->color = chosen ? chosenColor : otherColor;
    // The reward rules of the results screen, for a win without perfect shifts.
    const std::int32_t tier = truncToInt32(profile.readFloat(ProfileKeys::playerCarLevelFloored, 0.0f));
    const std::int32_t metres = truncToInt32(LevelMenu::length);
    // Ordered by difficulty, 1 to 3 as the casual race buttons store it, so difficulty d finds its
    // label at d - 1.
    const host::Ref<host::Text>* prizes[3] = {&easyPrize, &mediumPrize, &hardPrize};
    for (std::int32_t d = 1; d <= 3; ++d)
        if (host::Text* t = prizes[d - 1]->get())
            t->text = "WIN $" + std::to_string(Results::CasualWinReward(tier, metres, d, 0));
}

void MapNotices::remapRefs(const host::CloneMap& map) {
    map(distanceText);
    map(noticeText);
    map(quarterMileButton);
    map(halfMileButton);
    map(easyPrize);
    map(mediumPrize);
    map(hardPrize);
    map(loanerText);
}
