// The map menu's component. For now only its cross-screen choices, which the race
// screens, the HUD and the results read; they live for the whole run.
#pragma once

#include <cstdint>

class LevelMenu {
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
};
