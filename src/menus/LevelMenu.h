// The map's component: navigation between the screens, the casual race set-up
// (distance and difficulty) and the story ladder of the current tier. Its statics
// carry the choices to the race screens, the HUD and the results screen; they live
// for the whole run.
#pragma once

#include <cstdint>

#include "host/Host.h"

class LevelMenu : public host::ComponentOf<LevelMenu> {
public:
    /// Casual difficulty: 1 Easy, 2 Medium, 3 Hard.
    static inline std::int32_t difficulty = 1;
    /// Race distance in metres: 402.0 (quarter mile) or 804.0 (half mile).
    static inline double length = 402.0;
    /// 0: no story event chosen; 1 to 5: story event E1 to E5.
    static inline std::int32_t storyDifficulty = 0;
    /// The story opponent's slot, 0 to 4 for E1 to E5.
    static inline std::int32_t enemyCar = 0;
    /// The story tier, mirrored from the profile.
    static inline std::int32_t carRank = 1;
    /// Prize money of the chosen story event, dollars.
    static inline std::int32_t storyRevenue = 0;
    /// 1 marks the story event just chosen; the others are 0.
    static inline std::int32_t opponent1 = 0, opponent2 = 0, opponent3 = 0, opponent4 = 0, boss = 0;
    /// The events of this tier that have been won.
    static inline bool opponent1Beaten = false, opponent2Beaten = false, opponent3Beaten = false,
                       opponent4Beaten = false, bossBeaten = false;

    /// The current car's tier as stored by the upgrade shop; 1 until onBegin reads it.
    float playerCarLevelFloored = 1.0f;
    /// The five story buttons; any may be absent.
    host::Ref<host::Button> Opponent1Button, Opponent2Button, Opponent3Button, Opponent4Button, BossButton;
    /// The tier label; may be absent.
    host::Ref<host::Text> CarRank;

    void onCreate() override;
    void onBegin() override;

    // Navigation.
    void GoToMap();
    void GoToMenuGarage();
    void GoToDealer();
    void GoToUpgrades();
    void GoToCustomization();
    void GoToTuning();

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
