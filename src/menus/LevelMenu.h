// The map's component: navigation between the screens, the casual race set-up
// (distance and difficulty) and the story ladder of the current tier. Its statics
// carry the choices to the race screens, the HUD and the results screen; they live
// for the whole run, in CrossScreen::levelMenu (which the lower folders read).
#pragma once

#include <cstdint>

#include "host/Host.h"
#include "state/CrossScreen.h"

class LevelMenu : public host::ComponentOf<LevelMenu> {
public:
    // The map's choices (their units and ranges: CrossScreen::LevelMenuChoices).
    static inline std::int32_t& difficulty = CrossScreen::levelMenu.difficulty;
    static inline double& length = CrossScreen::levelMenu.length;
    static inline std::int32_t& storyDifficulty = CrossScreen::levelMenu.storyDifficulty;
    static inline std::int32_t& enemyCar = CrossScreen::levelMenu.enemyCar;
    static inline std::int32_t& carRank = CrossScreen::levelMenu.carRank;
    static inline std::int32_t& storyRevenue = CrossScreen::levelMenu.storyRevenue;
    static inline std::int32_t& opponent1 = CrossScreen::levelMenu.opponent1;
    static inline std::int32_t& opponent2 = CrossScreen::levelMenu.opponent2;
    static inline std::int32_t& opponent3 = CrossScreen::levelMenu.opponent3;
    static inline std::int32_t& opponent4 = CrossScreen::levelMenu.opponent4;
    static inline std::int32_t& boss = CrossScreen::levelMenu.boss;
    static inline bool& opponent1Beaten = CrossScreen::levelMenu.opponent1Beaten;
    static inline bool& opponent2Beaten = CrossScreen::levelMenu.opponent2Beaten;
    static inline bool& opponent3Beaten = CrossScreen::levelMenu.opponent3Beaten;
    static inline bool& opponent4Beaten = CrossScreen::levelMenu.opponent4Beaten;
    static inline bool& bossBeaten = CrossScreen::levelMenu.bossBeaten;

    /// The current car's tier as stored by the upgrade shop; 1 until onBegin reads it.
    float playerCarLevelFloored = 1.0f;
    /// The five story buttons; any may be absent.
    host::Ref<host::Button> Opponent1Button, Opponent2Button, Opponent3Button, Opponent4Button, BossButton;
    /// The tier label; may be absent.
    host::Ref<host::Text> CarRank;

    void onCreate() override;
    void remapRefs(const host::CloneMap& map) override;
    void onBegin() override;

    /// Story event `event` (1 to 5, E1 to E5; others take the nearest): its distance in
    /// metres, and its prize in dollars at tier `rank` as its button records it.
    static double StoryLength(int event);
    static std::int32_t StoryPrize(int event, std::int32_t rank);
    /// Whether story event `event` (1 to 5) of this tier is marked beaten.
    static bool StoryBeaten(int event);

    // Navigation.
    void GoToMap();
    void GoToMenuGarage();
    void GoToDealer();
    void GoToUpgrades();
    void GoToCustomization();
    void GoToTuning();
    void GoToSettings();

    // Casual races.
    void SetRaceDistanceQuarterMile();
    void SetRaceDistanceHalfMile();
    void GoToCasualRaceEasy();
    void GoToCasualRaceMedium();
    void GoToCasualRaceHard();

    // Story events E1 to E4 and the boss E5.
    void GoToStoryE1();
    void GoToStoryE2();
    void GoToStoryE3();
    void GoToStoryE4();
    void GoToStoryE5();

private:
    /// Records story event `event` (1 to 5) and loads the story race, if the car is of the tier.
    void goToStory(int event);
};
