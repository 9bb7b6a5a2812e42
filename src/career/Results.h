// The results screen ("RaceResults") after every race, casual or story. When the
// screen begins it evaluates the race once: who won, the distance, both times and
// whether the player set a new best over that distance (green), the difficulty, the
// 0-100 km/h times and the perfect-shift bonus; it pays the reward into the money
// balance, records a story win, and its one button goes back to the map.
//
// Rewards: a casual win pays (tier x 400 + (distance / 402) x 100) x difficulty, a
// story win the event's prize, a loss tier x 200; each adds 50 per perfect shift.
// All sums saturate at the ends of the 32-bit range instead of overflowing.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/Component.h"
#include "host/Ref.h"
#include "host/Ui.h"

class Results : public host::ComponentOf<Results> {
public:
    /// Takes the race distance from LevelMenu::length; difficulty starts at 1.
    Results();

    /// Copy of Race::playerWon.
    bool playerWon = false;
    /// Race distance in metres, from LevelMenu::length when the screen is made.
    double raceDistance = 0.0;
    /// Reward of this race in dollars.
    std::int32_t moneyWon = 0;
    /// Casual difficulty 1 to 3, from LevelMenu::difficulty.
    std::int32_t difficulty = 1;
    /// The player's last finishing times, seconds, from the profile.
    float playerTimeQuarterMile = 0.0f, playerTimeHalfMile = 0.0f;
    /// Best times as the profile held them when the screen began, seconds (1000 = none).
    float oldPlayerTimeQuarterMile = 0.0f, oldPlayerTimeHalfMile = 0.0f;
    /// The opponent's last finishing time, seconds.
    float opponentTime = 0.0f;
    /// Race clock when each car reached 100 km/h, seconds.
    float playerTime100 = 0.0f, opponentTime100 = 0.0f;
    /// The car's tier, from the profile.
    float playerCarLevelFloored = 0.0f;

    // Texts of the screen.
    host::Ref<host::Text> Player, Opponent, Distance, Money, Difficulty, PlayerTimeText, OpponentTimeText,
        PlayerTime100, OpponentTime100, PerfectShiftsText;

    /// Best times start at this value: "no best time yet".
    static constexpr float kNoBestTime = 1000.0f;
    /// A stored best time as the screen reads it: one that is not a finite positive
    /// number counts as absent, no best yet, and is reset to kNoBestTime. Finite ones at
    /// or below zero already are by the plain rule; this catches NaN (never beaten) and
    /// infinity.
    static float StoredBestTime(float stored);

    void onBegin() override;
    /// Loads "Map".
    void ReturnToMap();

    void remapRefs(const host::CloneMap& map) override;

    /// The rewards in dollars, perfect-shift bonus included (see the header comment).
    /// Never negative: a tier below 0 counts as 0, and whatever a damaged profile feeds
    /// in (a negative story prize), the race pays at least nothing.
    static std::int32_t CasualWinReward(std::int32_t tier, std::int32_t distanceMetres,
                                        std::int32_t difficulty, std::int32_t perfectShifts);
    static std::int32_t LossReward(std::int32_t tier, std::int32_t perfectShifts);
    static std::int32_t StoryWinReward(std::int32_t storyRevenue, std::int32_t perfectShifts);

private:
    void showBestTime(host::Text* text, float time, float oldBest, std::string_view key);
};
