/*
 * Settles the finished race once, when the screen begins. The times come from the profile, the
 * outcome and perfect shifts from Race's statics, and the map's choices from
 * CrossScreen::levelMenu, which also tell a story win from a casual one. One of three static
 * reward functions sets moneyWon, which is added to the shared PlayerStats::money and written to
 * the profile. The distance is taken in the constructor, so levelMenu.length must be set before
 * the object is made.
 */
#include "career/Results.h"

#include "race/RaceRecording.h"

#include <algorithm>
#include <cmath>

#include "career/PlayerStats.h"
#include "host/FloatText.h"
#include "host/Host.h"
#include "profile/ProfileKeys.h"
#include "profile/Saturating.h"
#include "race/Race.h"
#include "race/RaceScreenSetup.h"
#include "state/CrossScreen.h"

Results::Results() : raceDistance(CrossScreen::levelMenu.length) {}

// The division drops the remainder: 402 m counts as one step, 804 m as two, 401 m as none. Tier 2
// over 402 m at difficulty 3 with 4 perfect shifts has a base of 800 + 100 = 900, then 2700, and
// 2900 with the bonus; difficulty does not multiply the bonus.
std::int32_t Results::CasualWinReward(std::int32_t tier, std::int32_t distanceMetres,
                                      std::int32_t difficulty_, std::int32_t perfectShifts) {
    const std::int32_t base =
        saturatingAdd(saturatingMul(std::max(0, tier), 400), saturatingMul(distanceMetres / 402, 100));
    return std::max(0, saturatingAdd(saturatingMul(base, difficulty_), saturatingMul(perfectShifts, 50)));
}

// Distance and difficulty play no part: tier 3 with 2 perfect shifts pays 600 + 100 = 700.
std::int32_t Results::LossReward(std::int32_t tier, std::int32_t perfectShifts) {
    return std::max(0,
                    saturatingAdd(saturatingMul(std::max(0, tier), 200), saturatingMul(perfectShifts, 50)));
}

// The floor of 0 is applied after the bonus, so a prize of -100 with 3 perfect shifts still pays
// 50, while -500 pays 0.
std::int32_t Results::StoryWinReward(std::int32_t storyRevenue, std::int32_t perfectShifts) {
    return std::max(0, saturatingAdd(storyRevenue, saturatingMul(perfectShifts, 50)));
}

// Returning 0 sends NaN and infinity down the path of a missing key: onBegin sees a value below 1
// and writes kNoBestTime.
float Results::StoredBestTime(float stored) {
    // Finite values keep the plain rules (below 1 s is reset to 1000 s, and no time beats it).
    return std::isfinite(stored) ? stored : 0.0f;
}

// Only a strictly lower time is a new best: 11.5 against 11.9 turns green and is stored under
// `key`, while an equal time stays white and writes nothing. The store does not depend on the
// text, so a best is kept even where the screen has no such text.
void Results::showBestTime(host::Text* text, float time, float oldBest, std::string_view key) {
    if (text) text->text = host::floatText(time) + " s";
    if (oldBest > time) {
        if (text) text->color = {0.0f, 1.0f, 0.0f, 1.0f};
        host().profile().writeFloat(key, time);
    } else if (text) {
        text->color = host::Color::white();
    }
}

void Results::onBegin() {
    // The map's choices (LevelMenu's statics).
    CrossScreen::LevelMenuChoices& levelMenu = CrossScreen::levelMenu;
    host::Host& h = host();
    host::ProfileStore& profile = h.profile();

    RaceScreenSetup::resumeMusic(h);

    // Both bests are read before the reset below, so a fresh profile compares with 0: its first
    // race shows white and leaves 1000 s in the profile, which the next race over that distance
    // can beat.
    oldPlayerTimeQuarterMile = StoredBestTime(profile.readFloat(ProfileKeys::oldPlayerTimeQuarterMile, 0.0f));
    oldPlayerTimeHalfMile = StoredBestTime(profile.readFloat(ProfileKeys::oldPlayerTimeHalfMile, 0.0f));
    playerTimeQuarterMile = profile.readFloat(ProfileKeys::playerTimeQuarterMile, 0.0f);
    playerTimeHalfMile = profile.readFloat(ProfileKeys::playerTimeHalfMile, 0.0f);
    opponentTime = profile.readFloat(ProfileKeys::opponentTime, 0.0f);

    // No best time yet: start from 1000 s. The comparisons below use the values read.
    if (oldPlayerTimeQuarterMile < 1.0f)
        profile.writeFloat(ProfileKeys::oldPlayerTimeQuarterMile, kNoBestTime);
    if (oldPlayerTimeHalfMile < 1.0f) profile.writeFloat(ProfileKeys::oldPlayerTimeHalfMile, kNoBestTime);

    // The 500 m limit parts the quarter mile (402) from the half mile (804), so only the best for
    // the distance just raced is compared and perhaps replaced.
    if (raceDistance < 500.0) {
        showBestTime(PlayerTimeText.get(), playerTimeQuarterMile, oldPlayerTimeQuarterMile,
                     ProfileKeys::oldPlayerTimeQuarterMile);
        if (Distance) Distance->text = "1/4 Mile";
    }
    if (raceDistance > 500.0) {
        showBestTime(PlayerTimeText.get(), playerTimeHalfMile, oldPlayerTimeHalfMile,
                     ProfileKeys::oldPlayerTimeHalfMile);
        if (Distance) Distance->text = "1/2 Mile";
    }
    if (OpponentTimeText) OpponentTimeText->text = host::floatText(opponentTime) + " s";

    playerCarLevelFloored = profile.readFloat(ProfileKeys::playerCarLevelFloored, 0.0f);

    playerWon = Race::playerWon;
    difficulty = levelMenu.difficulty;
    if (Difficulty) {
        if (difficulty == 1)
            Difficulty->text = "Easy";
        else if (difficulty == 2)
            Difficulty->text = "Medium";
        else if (difficulty == 3)
            Difficulty->text = "Hard";
    }

    // Reward. Profile values are untrusted: the tier is truncated with a guard and
    // every sum saturates instead of overflowing.
    moneyWon = 0;
    const std::int32_t F = truncToInt32(playerCarLevelFloored);
    const std::int32_t P = Race::perfectShifts;
    const std::int32_t D = truncToInt32(raceDistance);
    // The stats panel keeps PlayerStats::money equal to the profile on every frame it
    // runs; take the profile's balance here too, so a run that reaches a race without
    // passing a stats panel cannot pay onto a stale 0 and lose the balance.
    PlayerStats::money = profile.readInt(ProfileKeys::money, 0);
    // Tested before the win, so a ghost race leaves the balance, the story marks and
    // storyDifficulty alone, and moneyWon stays 0.
    if (RaceRecording::timeTrialGhost) {
        // A time trial against the player's own best run pays no prize.
        if (Player) Player->text = playerWon ? "Winner" : "Loser";
        if (Opponent) Opponent->text = playerWon ? "Loser" : "Winner";
    } else if (playerWon) {
        if (levelMenu.storyDifficulty < 1) {
            moneyWon = CasualWinReward(F, D, difficulty, P);
        } else {
            // The references reach into the shared levelMenu, so setting `beaten` changes the
            // map's state at once, while `key` keeps the win in the profile.
            struct Event {
                std::int32_t& marker;
                bool& beaten;
                std::string_view key;
            };
            const Event events[] = {
                {levelMenu.opponent1, levelMenu.opponent1Beaten, ProfileKeys::opponent1Beaten},
                {levelMenu.opponent2, levelMenu.opponent2Beaten, ProfileKeys::opponent2Beaten},
                {levelMenu.opponent3, levelMenu.opponent3Beaten, ProfileKeys::opponent3Beaten},
                {levelMenu.opponent4, levelMenu.opponent4Beaten, ProfileKeys::opponent4Beaten},
                {levelMenu.boss, levelMenu.bossBeaten, ProfileKeys::bossBeaten},
            };
            // The first event whose marker is 1 is recorded and the search stops. If none is
            // marked, nothing is recorded but the prize below is still paid.
            for (const Event& e : events)
                if (e.marker == 1) {
                    e.beaten = true;
                    profile.writeInt(e.key, 1);
                    break;
                }
            moneyWon = StoryWinReward(levelMenu.storyRevenue, P);
        }
        PlayerStats::money = saturatingAdd(PlayerStats::money, moneyWon);
        // Without this write the next frame of a stats panel would read the old balance back over
        // the reward.
        profile.writeInt(ProfileKeys::money, PlayerStats::money);
        if (Player) Player->text = "Winner";
        if (Opponent) Opponent->text = "Loser";
        // Must come after the test of storyDifficulty above, which chooses the prize. While it
        // stays 0 a later win is paid as casual; a loss leaves the value as it was.
        levelMenu.storyDifficulty = 0;
    } else {
        moneyWon = LossReward(F, P);
        PlayerStats::money = saturatingAdd(PlayerStats::money, moneyWon);
        profile.writeInt(ProfileKeys::money, PlayerStats::money);
        if (Player) Player->text = "Loser";
        if (Opponent) Opponent->text = "Winner";
    }

    if (Money) Money->text = "+ $" + std::to_string(moneyWon);

    playerTime100 = Race::time100;
    opponentTime100 = Race::opponentTime100;
    if (PlayerTime100) PlayerTime100->text = host::floatText(playerTime100);
    if (OpponentTime100) OpponentTime100->text = host::floatText(opponentTime100);

    if (PerfectShiftsText)
        PerfectShiftsText->text = std::to_string(P) + " = $" + std::to_string(saturatingMul(P, 50));
}

void Results::ReturnToMap() {
    host().loadScreen("Map");
}

void Results::remapRefs(const host::CloneMap& map) {
    map(Player);
    map(Opponent);
    map(Distance);
    map(Money);
    map(Difficulty);
    map(PlayerTimeText);
    map(OpponentTimeText);
    map(PlayerTime100);
    map(OpponentTime100);
    map(PerfectShiftsText);
}
