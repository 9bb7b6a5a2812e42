// The time slip on the results screen: its lines per distance, the units, the win light,
// the red light, and the personal bests it keeps per car and distance.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "career/ResultsSlip.h"
#include "profile/PlayerSettings.h"
#include "profile/ProfileKeys.h"
#include "race/RaceScreenFixture.h"

namespace {

/// A race of two cars at constant speeds (m/s), sampled every 0.02 s from green at 4 s.
RaceSlip constantRace(double distance, double playerSpeed, double opponentSpeed, bool proStart = false,
                      double playerReaction = 0.0) {
    RaceSlip slip;
    slip.Begin(distance, proStart);
    slip.greenTime = 4.0;
    const double playerLeaves = 4.0 + playerReaction;
    slip.Record(4.0, 0.0, 0.0);
    slip.opponent.Launch(4.0, 0.0);
    // A reaction of 0 or less launches before the sampling loop, whose first sample is already
    // 0.02 s past green.
    if (playerReaction <= 0.0) slip.player.Launch(playerLeaves, 0.0);
    slip.redLight = playerReaction < 0.0;
    for (int k = 1; k < 5000; ++k) {
        const double t = 4.0 + 0.02 * k;
        // The launch is stamped with the exact leaving time, not the sample's: with a reaction of
        // 0.25 the first sample past it is at 4.26, yet 4.25 is recorded.
        if (!slip.player.launched && t >= playerLeaves) slip.player.Launch(playerLeaves, 0.0);
        slip.Record(t, std::max(0.0, (t - playerLeaves) * playerSpeed), (t - 4.0) * opponentSpeed);
    }
    // A red light loses before any times are compared; otherwise a tie goes to the player. Both
    // times are dereferenced unchecked, so the speeds must carry both cars over the distance
    // within the 100 s or so that are sampled.
    slip.playerWon = !slip.redLight && *slip.FromGreen(slip.player) <= *slip.FromGreen(slip.opponent);
    return slip;
}

// Runs each slip through the results screen, with car 3 as the current car so that stored() reads
// the same car's bests as the screen saves.
class ResultsSlipScreen : public ::testing::Test, public RaceScreenFixture {
protected:
    void show(const RaceSlip& slip) {
        Race::lastSlip = slip;
        Race::playerWon = slip.playerWon;
        LevelMenu::length = slip.player.raceDistance;
        h.loadScreen("RaceResults");
        frame();
    }
    std::string says(const std::string& name) {
        host::Text* t = text(name);
        return t ? t->text : "<missing " + name + ">";
    }
    bool shown(const std::string& name) {
        host::Text* t = text(name);
        return t && t->gameObject().activeInHierarchy() && t->enabled;
    }
    /// The row whose caption reads `caption`, or -1.
    int row(const std::string& caption) {
        // The search runs from the top and skips hidden rows. A caption used twice, such as the
        // speed unit, therefore finds only its upper row.
        for (int i = 0; i < static_cast<int>(ResultsSlip::kMaxLines); ++i)
            if (shown("SlipCaption" + std::to_string(i)) &&
                says("SlipCaption" + std::to_string(i)) == caption)
                return i;
        return -1;
    }
    std::string player(const std::string& caption) {
        return says("SlipPlayer" + std::to_string(row(caption)));
    }
    bool best(const std::string& caption) { return says("SlipBest" + std::to_string(row(caption))) == "PB"; }
    float stored(std::string_view name) { return h.profile().readFloat(ProfileKeys::perCar(name, 3), 0.0f); }
    void openSlip() { tap("ShowSlip"); }
    void SetUp() override { h.profile().writeInt(ProfileKeys::carNumber, 3); }
};

TEST_F(ResultsSlipScreen, AQuarterMileSlipReadsLikeAStripsOneWithTheSlipsOwnEt) {
    show(constantRace(402.0, 40.0, 30.0));
    openSlip();
    EXPECT_TRUE(h.find("SlipPanel")->activeInHierarchy());
    EXPECT_FALSE(h.find("ResultsPanel")->activeInHierarchy());
    // R/T, 60', 330', 1/8, its trap, 1000', the finish ET and its trap: eight lines.
    const char* lines[] = {"R/T", "60'", "330'", "1/8", "KM/H", "1000'", "1/4 ET"};
    // Seven captions cover eight rows because KM/H labels both the 1/8 trap and the finish trap;
    // the latter is read by its index, 7.
    for (const char* l : lines) EXPECT_GE(row(l), 0) << l;
    EXPECT_FALSE(shown("SlipCaption8"));
    // The crossing at 0.4572 s lies between the samples at 0.44 and 0.46 s, so the slip has to
    // interpolate.
    EXPECT_EQ(player("60'"), "0.457");        // 18.288 m at 40 m/s
    EXPECT_EQ(player("1/4 ET"), "10.050");    // 402 m at 40 m/s
    EXPECT_EQ(player("R/T"), "\u2014");       // no reaction time without pro start
    EXPECT_EQ(says("SlipPlayer7"), "144.00"); // the finish trap: 40 m/s in km/h
    EXPECT_EQ(says("SlipPlayerLane"), "\u2713 YOU");
    EXPECT_EQ(says("SlipOpponentLane"), "OPPONENT");
    // The opponent needs 402 / 30 = 13.4 s, and 13.4 - 10.05 leaves 3.35 s. Only the start of the
    // text is compared.
    EXPECT_EQ(says("SlipMargin").rfind("WIN MARGIN  3.350 s", 0), 0u) << says("SlipMargin");
    tap("ShowResults");
    EXPECT_TRUE(h.find("ResultsPanel")->activeInHierarchy());
}

TEST_F(ResultsSlipScreen, AHalfMileAddsTheQuarterSplitAndTheUnitsSettingTurnsSpeedsToMph) {
    PlayerSettings::write(h.profile(), PlayerSettings::speedUnits, PlayerSettings::kMph);
    show(constantRace(804.0, 50.0, 45.0, true, 0.25));
    openSlip();
    EXPECT_GE(row("1/4"), 0);
    EXPECT_GE(row("1/2 ET"), 0);
    EXPECT_GE(row("MPH"), 0);
    EXPECT_EQ(row("KM/H"), -1);
    EXPECT_EQ(player("R/T"), "0.250");
    // 50 m/s is 180 km/h, and dividing by 1.609344 gives the mph figure.
    EXPECT_EQ(says("SlipPlayer9"), "111.85"); // 50 m/s
    EXPECT_EQ(says("SlipDistance"), "1/2 MILE");
}

TEST_F(ResultsSlipScreen, ARedLightIsSaidOnTheResultsAndOnTheSlipsReaction) {
    // The player covers the distance in 6.7 s against 13.4 s, so only leaving 0.02 s before green
    // can cost the win.
    show(constantRace(402.0, 60.0, 30.0, true, -0.02));
    EXPECT_EQ(says("RedLight"), "Red light");
    EXPECT_EQ(says("Player"), "Loser"); // the design's texts stay
    openSlip();
    EXPECT_EQ(player("R/T"), "-0.020");
    EXPECT_EQ(says("SlipMargin"), "WIN MARGIN  RED LIGHT");
    EXPECT_EQ(says("SlipOpponentLane"), "\u2713 OPPONENT");
}

TEST_F(ResultsSlipScreen, BestsAreRecordedOnTheFirstRunAndMarkedPbWhenBeaten) {
    struct Run {
        double speed;
        // The first run has nothing to beat, 41 is slower than the stored 42, and the second 42
        // only equals it, so just one run earns a PB.
        bool pb;
    } runs[] = {{40.0, false}, {42.0, true}, {41.0, false}, {42.0, false}};
    for (const Run& run : runs) {
        show(constantRace(402.0, run.speed, 30.0));
        openSlip();
        EXPECT_EQ(best("1/4 ET"), run.pb) << run.speed;
        EXPECT_EQ(best("60'"), run.pb) << run.speed;
        EXPECT_EQ(says("SlipBest7") == "PB", run.pb) << run.speed; // the finish trap
    }
    EXPECT_FLOAT_EQ(stored(ProfileKeys::bestEtQuarterMile), static_cast<float>(402.0 / 42.0));
    // The trap is stored in m/s although the slip shows it in km/h.
    EXPECT_FLOAT_EQ(stored(ProfileKeys::bestTrapQuarterMile), 42.0f);
    // Another distance keeps its own bests.
    EXPECT_EQ(stored(ProfileKeys::bestEtHalfMile), 0.0f);
}

TEST_F(ResultsSlipScreen, ADamagedStoredBestCountsAsNoneAndIsReplaced) {
    // In a plain less-than comparison, NaN and -3 would never be beaten, while infinity would be
    // beaten at once and give a false PB.
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), -3.0f,
                         std::numeric_limits<float>::infinity()};
    for (float b : bad) {
        h.profile().writeFloat(ProfileKeys::perCar(ProfileKeys::bestEtQuarterMile, 3), b);
        show(constantRace(402.0, 40.0, 30.0));
        openSlip();
        EXPECT_FALSE(best("1/4 ET")) << b;
        EXPECT_FLOAT_EQ(stored(ProfileKeys::bestEtQuarterMile), static_cast<float>(402.0 / 40.0)) << b;
    }
}

} // namespace
