/*
 * Keeps the map's choices in the shared LevelMenu statics and loads the screens that use them.
 * onBegin rebuilds the story ladder each time the map begins: it reads the tier and the beaten
 * marks, locks the beaten events, opens the boss once all four opponents are beaten, and moves up
 * a tier after a boss win. The story buttons all pass through goToStory, which checks the car's
 * tier and records the event before loading the race. Events count from 1 to 5, while the two
 * tables behind them are indexed from 0 to 4 and must keep the same order.
 */
#include "menus/LevelMenu.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "menus/MusicScript.h"
#include "profile/ProfileKeys.h"

namespace {

constexpr double kQuarterMile = 402.0; // metres; the game's quarter mile, not 402.336
constexpr double kHalfMile = 804.0;

/// One row per story event E1 to E5.
struct StoryRow {
    // Points at the shared mark that goToStory sets to 1; onBegin puts all five marks back to 0.
    std::int32_t* mark;          ///< opponent1 .. boss
    std::int32_t enemyCar;       ///< opponent slot 0 to 4
    double length;               ///< metres
    // Multiplied by the tier in StoryPrize: E1 at tier 3 pays 3 * 2000 = 6000.
    std::int32_t revenuePerRank; ///< dollars per tier
};

// The address of a reference is that of the CrossScreen field behind it, so a write through a row
// reaches the shared state.
const std::array<StoryRow, 5>& storyTable() {
    static const std::array<StoryRow, 5> rows{{
        {&LevelMenu::opponent1, 0, kQuarterMile, 2000},
        {&LevelMenu::opponent2, 1, kQuarterMile, 2500},
        {&LevelMenu::opponent3, 2, kHalfMile, 3000},
        {&LevelMenu::opponent4, 3, kQuarterMile, 3500},
        {&LevelMenu::boss, 4, kQuarterMile, 8000},
    }};
    return rows;
}

struct BeatenKey {
    std::string_view key;
    bool* flag;
};

// Same order as storyTable: onBegin pairs indexes 0 to 3 with the opponent buttons, and
// StoryBeaten finds event n at n - 1.
const std::array<BeatenKey, 5>& beatenKeys() {
    static const std::array<BeatenKey, 5> keys{{
        {ProfileKeys::opponent1Beaten, &LevelMenu::opponent1Beaten},
        {ProfileKeys::opponent2Beaten, &LevelMenu::opponent2Beaten},
        {ProfileKeys::opponent3Beaten, &LevelMenu::opponent3Beaten},
        {ProfileKeys::opponent4Beaten, &LevelMenu::opponent4Beaten},
        {ProfileKeys::bossBeaten, &LevelMenu::bossBeaten},
    }};
    return keys;
}

// Clamps before indexing: event 0 becomes 1 and takes index 0, event 9 becomes 5 and takes index
// 4.
const StoryRow& storyRow(int event) {
    return storyTable()[size_t(event < 1 ? 1 : event > 5 ? 5 : event) - 1];
}

void setInteractable(const host::Ref<host::Button>& b, bool on) {
    if (host::Button* p = b.get()) p->interactable = on;
}

} // namespace

double LevelMenu::StoryLength(int event) {
    return storyRow(event).length;
}

std::int32_t LevelMenu::StoryPrize(int event, std::int32_t rank) {
    // Saturate: a tier high enough to overflow the prize pays the most an int holds.
    const std::int64_t revenue = std::int64_t(rank) * storyRow(event).revenuePerRank;
    // The product is formed in 64 bits, so the comparison sees the true value: 300000 * 8000 =
    // 2400000000 exceeds INT32_MAX and is cut to it.
    return revenue > INT32_MAX ? INT32_MAX : revenue < INT32_MIN ? INT32_MIN : std::int32_t(revenue);
}

// Reads the flag in the shared state, not the profile, and clamps the event as storyRow does.
bool LevelMenu::StoryBeaten(int event) {
    return *beatenKeys()[size_t(event < 1 ? 1 : event > 5 ? 5 : event) - 1].flag;
}

// Returning to the map does not restart the track, since PlayMusic leaves a playing one alone.
void LevelMenu::onCreate() {
    if (host::GameObject* music = host().findWithTag("Music"))
        if (auto* script = music->getComponent<MusicScript>()) script->PlayMusic();
}

void LevelMenu::onBegin() {
    host::ProfileStore& profile = host().profile();
    host().settings().targetFrameRate = -1;
    playerCarLevelFloored = profile.readFloat(ProfileKeys::playerCarLevelFloored, 0.0f);
    storyDifficulty = 0;
    opponent1 = opponent2 = opponent3 = opponent4 = boss = 0;
    carRank = profile.readInt(ProfileKeys::carRank, 1);
    // A stored 1 raises the flag; a missing key or any other value leaves it as it was, so a flag
    // raised earlier in the run survives.
    for (const BeatenKey& k : beatenKeys())
        if (profile.readInt(k.key, 0) == 1) *k.flag = true;

    // The boss starts out locked and opens below only when all four opponent flags are set.
    setInteractable(BossButton, false);
    const std::array<const host::Ref<host::Button>*, 4> opponents{&Opponent1Button, &Opponent2Button,
                                                                  &Opponent3Button, &Opponent4Button};
    for (size_t i = 0; i < opponents.size(); ++i)
        if (*beatenKeys()[i].flag) setInteractable(*opponents[i], false);
    if (opponent1Beaten && opponent2Beaten && opponent3Beaten && opponent4Beaten)
        setInteractable(BossButton, true);

    // Runs after the locking above because it undoes it: beating the boss at tier 2 stores tier 3
    // and starts a new ladder with the four opponents open.
    if (bossBeaten) {
        host().log().write("Yes");
        // A tier that never ends would overflow; the ladder simply stays at the top tier.
        if (carRank < INT32_MAX) ++carRank;
        profile.writeInt(ProfileKeys::carRank, carRank);
        // Both the flag and its stored key are cleared; if a boss mark stayed in either, the next
        // onBegin would raise the tier again.
        for (const BeatenKey& k : beatenKeys()) {
            *k.flag = false;
            profile.writeInt(k.key, 0);
        }
        for (auto* b : opponents) setInteractable(*b, true);
        setInteractable(BossButton, false);
    }

    // Written last so that the label shows a tier raised just above.
    if (host::Text* t = CarRank.get()) t->text = "Tier: " + std::to_string(carRank);
}

void LevelMenu::GoToMap() {
    host().loadScreen("Map");
}
void LevelMenu::GoToMenuGarage() {
    host().loadScreen("Garage");
}
void LevelMenu::GoToDealer() {
    host().loadScreen("CarDealer");
}
void LevelMenu::GoToUpgrades() {
    host().loadScreen("Upgrades");
}
void LevelMenu::GoToCustomization() {
    host().loadScreen("Customization");
}
void LevelMenu::GoToTuning() {
    host().loadScreen("Tuning");
}
void LevelMenu::GoToSettings() {
    host().loadScreen("Settings");
}

void LevelMenu::SetRaceDistanceQuarterMile() {
    length = kQuarterMile;
}
void LevelMenu::SetRaceDistanceHalfMile() {
    length = kHalfMile;
}

// The casual buttons set only the difficulty; the distance is whatever was stored last, by a
// distance button or by a story event.
void LevelMenu::GoToCasualRaceEasy() {
    difficulty = 1;
    host().loadScreen("CasualRace");
}
void LevelMenu::GoToCasualRaceMedium() {
    difficulty = 2;
    host().loadScreen("CasualRace");
}
void LevelMenu::GoToCasualRaceHard() {
    difficulty = 3;
    host().loadScreen("CasualRace");
}

void LevelMenu::GoToStoryE1() {
    goToStory(1);
}
void LevelMenu::GoToStoryE2() {
    goToStory(2);
}
void LevelMenu::GoToStoryE3() {
    goToStory(3);
}
void LevelMenu::GoToStoryE4() {
    goToStory(4);
}
void LevelMenu::GoToStoryE5() {
    goToStory(5);
}

void LevelMenu::goToStory(int event) {
    // Only a car of the ladder's tier may enter; the float is cut toward zero, and
    // anything outside the int range cannot equal a tier.
    float tier = playerCarLevelFloored;
    // Written as a negated range so that NaN, which fails both comparisons, is refused too;
    // casting such a value to an int would be undefined.
    if (!(tier > -2147483648.0f && tier < 2147483648.0f)) return;
    // A car at 3.7 counts as tier 3 and enters only at carRank 3. A refusal changes nothing and
    // stays on the map.
    if (static_cast<std::int32_t>(tier) != carRank) return;
    const StoryRow& row = storyRow(event);
    *row.mark = 1;
    enemyCar = row.enemyCar;
    storyDifficulty = event;
    length = row.length;
    // The prize is fixed at the tier of entry, and all choices are stored before the screen
    // change: E3 at tier 2 records 2 * 3000 = 6000.
    storyRevenue = StoryPrize(event, carRank);
    host().loadScreen("StoryRace");
}

void LevelMenu::remapRefs(const host::CloneMap& map) {
    map(Opponent1Button);
    map(Opponent2Button);
    map(Opponent3Button);
    map(Opponent4Button);
    map(BossButton);
    map(CarRank);
}
