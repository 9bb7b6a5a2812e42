// The results screen: rewards, the balance, story wins, best times and the texts.
#include <gtest/gtest.h>

#include <limits>

#include "career/Results.h"
#include "race/RaceScreenFixture.h"

namespace {

class RaceResults : public ::testing::Test, public RaceScreenFixture {
protected:
    /// Opens the results screen after a race with these outcomes.
    void show(bool won, int perfectShifts) {
        Race::playerWon = won;
        Race::opponentWon = !won;
        Race::perfectShifts = perfectShifts;
        h.loadScreen("RaceResults");
        frame();
    }
    int money() { return h.profile().readInt("money", 0); }
    std::string says(const char* name) {
        host::Text* t = text(name);
        return t ? t->text : "<missing " + std::string(name) + ">";
    }
};

struct RewardCase {
    const char* what;
    bool won;
    double length;
    int difficulty;
    float tier;
    int perfectShifts;
    int story;   // storyDifficulty
    int revenue; // storyRevenue
    int reward;
};

TEST_F(RaceResults, RewardsForWinLossAndStory) {
    const RewardCase cases[] = {
        {"casual 1/4 Easy tier 1, 2 perfect", true, 402.0, 1, 1.0f, 2, 0, 0, 600},
        {"casual 1/2 Hard tier 3", true, 804.0, 3, 3.0f, 0, 0, 0, 4200},
        {"casual 1/4 Medium tier 2", true, 402.0, 2, 2.0f, 0, 0, 0, 1800},
        {"casual 1/2 Easy tier 1 (tier read truncated)", true, 804.0, 1, 1.9375f, 0, 0, 0, 600},
        {"story win, prize 5000, 3 perfect", true, 402.0, 1, 2.0f, 3, 2, 5000, 5150},
        {"loss at tier 2, 1 perfect", false, 804.0, 3, 2.0f, 1, 0, 0, 450},
        {"story loss at tier 1", false, 402.0, 1, 1.0f, 0, 1, 2000, 200},
        {"tier 0 loss pays nothing, shown all the same", false, 402.0, 1, 0.0f, 0, 0, 0, 0},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetRaceStatics();
        h.memoryProfile().clear();
        h.profile().writeInt("money", 1000);
        PlayerStats::money = 1000;
        h.profile().writeFloat("playerCarLevelFloored", c.tier);
        LevelMenu::length = c.length;
        LevelMenu::difficulty = c.difficulty;
        LevelMenu::storyDifficulty = c.story;
        LevelMenu::storyRevenue = c.revenue;
        show(c.won, c.perfectShifts);
        EXPECT_EQ(component<Results>("Results")->moneyWon, c.reward);
        EXPECT_EQ(money(), 1000 + c.reward);
        EXPECT_EQ(PlayerStats::money, 1000 + c.reward);
        EXPECT_EQ(says("Money"), "+ $" + std::to_string(c.reward));
        EXPECT_EQ(says("Player"), c.won ? "Winner" : "Loser");
        EXPECT_EQ(says("Opponent"), c.won ? "Loser" : "Winner");
        // A win ends the story event; a loss leaves it chosen.
        EXPECT_EQ(LevelMenu::storyDifficulty, c.won ? 0 : c.story);
    }
}

TEST_F(RaceResults, StoryWinMarksTheFirstChosenOpponentBeaten) {
    LevelMenu::storyDifficulty = 2;
    LevelMenu::storyRevenue = 5000;
    LevelMenu::opponent2 = 1;
    LevelMenu::boss = 1; // only the first marked one counts
    show(true, 0);
    EXPECT_TRUE(LevelMenu::opponent2Beaten);
    EXPECT_EQ(h.profile().readInt("opponent2Beaten", 0), 1);
    EXPECT_FALSE(LevelMenu::bossBeaten);
    EXPECT_FALSE(h.memoryProfile().has("bossBeaten"));
    EXPECT_EQ(LevelMenu::storyDifficulty, 0);
}

TEST_F(RaceResults, StoryLossWritesNoStoryKey) {
    LevelMenu::storyDifficulty = 1;
    LevelMenu::storyRevenue = 2000;
    LevelMenu::opponent1 = 1;
    h.profile().writeFloat("playerCarLevelFloored", 1.0f);
    show(false, 0);
    EXPECT_FALSE(LevelMenu::opponent1Beaten);
    for (const char* key :
         {"opponent1Beaten", "opponent2Beaten", "opponent3Beaten", "opponent4Beaten", "bossBeaten"})
        EXPECT_FALSE(h.memoryProfile().has(key)) << key;
    EXPECT_EQ(LevelMenu::storyDifficulty, 1);
    EXPECT_EQ(LevelMenu::opponent1, 1);
}

// Untrusted numbers in the profile must not overflow the balance or the reward.
TEST_F(RaceResults, BalanceAndRewardSaturateInsteadOfOverflowing) {
    const int top = std::numeric_limits<int>::max();
    h.profile().writeInt("money", top - 100);
    h.profile().writeFloat("playerCarLevelFloored", 3.0e9f);
    LevelMenu::difficulty = 3;
    show(true, 5);
    EXPECT_EQ(component<Results>("Results")->moneyWon, top);
    EXPECT_EQ(money(), top);
    EXPECT_EQ(PlayerStats::money, top);
}

// The balance paid onto is the profile's, also when no stats panel ran in this run.
TEST_F(RaceResults, PaysOntoTheProfilesBalance) {
    h.profile().writeInt("money", 4000);
    PlayerStats::money = 0; // no stats panel has read it yet
    h.profile().writeFloat("playerCarLevelFloored", 1.0f);
    show(false, 0);
    EXPECT_EQ(money(), 4200);
}

TEST_F(RaceResults, FirstVisitStartsBestTimesAtOneThousand) {
    h.profile().writeFloat("playerTimeQuarterMile", 14.5f);
    show(true, 0);
    EXPECT_EQ(h.profile().readFloat("oldPlayerTimeQuarterMile"), 1000.0f);
    EXPECT_EQ(h.profile().readFloat("oldPlayerTimeHalfMile"), 1000.0f);
    // The comparison used the 0 read: no new best, shown white.
    EXPECT_EQ(says("PlayerTimeText"), "14.5 s");
    EXPECT_EQ(text("PlayerTimeText")->color, host::Color::white());
    EXPECT_EQ(says("Distance"), "1/4 Mile");

    // The next quarter mile beats 1000: green and stored.
    h.profile().writeFloat("playerTimeQuarterMile", 14.25f);
    show(true, 0);
    EXPECT_EQ(text("PlayerTimeText")->color, host::Color::green());
    EXPECT_EQ(h.profile().readFloat("oldPlayerTimeQuarterMile"), 14.25f);

    // Equal to the best is not a new best.
    show(true, 0);
    EXPECT_EQ(text("PlayerTimeText")->color, host::Color::white());
    EXPECT_EQ(h.profile().readFloat("oldPlayerTimeQuarterMile"), 14.25f);

    // The first half mile beats its 1000 and leaves the quarter-mile best alone.
    LevelMenu::length = 804.0;
    h.profile().writeFloat("playerTimeHalfMile", 24.0f);
    show(true, 0);
    EXPECT_EQ(says("Distance"), "1/2 Mile");
    EXPECT_EQ(says("PlayerTimeText"), "24 s");
    EXPECT_EQ(text("PlayerTimeText")->color, host::Color::green());
    EXPECT_EQ(h.profile().readFloat("oldPlayerTimeHalfMile"), 24.0f);
    EXPECT_EQ(h.profile().readFloat("oldPlayerTimeQuarterMile"), 14.25f);
}

TEST_F(RaceResults, TextsShowTimesDifficultyAndBonus) {
    h.profile().writeFloat("opponentTime", 12.345678f);
    Race::time100 = 4.5f;
    Race::opponentTime100 = 5.0f;
    LevelMenu::difficulty = 2;
    show(true, 3);
    EXPECT_EQ(says("OpponentTimeText"), "12.34568 s");
    EXPECT_EQ(says("PlayerTime100"), "4.5");
    EXPECT_EQ(says("OpponentTime100"), "5");
    EXPECT_EQ(says("PerfectShiftsText"), "3 = $150");
    EXPECT_EQ(says("Difficulty"), "Medium");

    // A difficulty the map never sets keeps the screen's own text.
    LevelMenu::difficulty = 7;
    show(false, 0);
    EXPECT_EQ(says("Difficulty"), "-");
}

TEST_F(RaceResults, ReturnToMapLoadsTheMap) {
    show(true, 0);
    tap("ReturnToMap");
    EXPECT_EQ(h.activeScreen(), "Map");
}

} // namespace
