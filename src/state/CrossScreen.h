// What crosses screens during a run, in one place: the map's choices, the race screens'
// cars and opponents' templates, the last race's results, the shift light's flag, the
// needle, the player's placement and the balances. Every value starts as written here
// when the program starts; reset() puts all of them back: every test starts from it,
// and the game calls it only when the player resets their progress (a fresh start).
//
// The classes that own a value in the game's terms keep it under their own name as a
// reference into this one place (LevelMenu::length is levelMenu.length, Race::playerWon
// is race.playerWon), so lower folders read it here without including the owner.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/Ref.h"

class Car;
class ShowVelocity;

class CrossScreen {
public:
    /// Chosen on the map (LevelMenu), read by the race screens, the HUD and the results.
    struct LevelMenuChoices {
        /// Casual difficulty: 1 Easy, 2 Medium, 3 Hard.
        std::int32_t difficulty = 1;
        /// Race distance in metres: 402.0 (quarter mile) or 804.0 (half mile).
        double length = 402.0;
        /// 0: no story event chosen; 1 to 5: story event E1 to E5.
        std::int32_t storyDifficulty = 0;
        /// The story opponent's slot, 0 to 4 for E1 to E5.
        std::int32_t enemyCar = 0;
        /// The story tier, mirrored from the profile.
        std::int32_t carRank = 1;
        /// Prize money of the chosen story event, dollars.
        std::int32_t storyRevenue = 0;
        /// 1 marks the story event just chosen; the others are 0.
        std::int32_t opponent1 = 0, opponent2 = 0, opponent3 = 0, opponent4 = 0, boss = 0;
        /// The events of this tier that have been won.
        bool opponent1Beaten = false, opponent2Beaten = false, opponent3Beaten = false,
             opponent4Beaten = false, bossBeaten = false;
    };

    /// The two cars of a race screen (RaceLevel, RaceLevelStory), set at its set-up; they
    /// stay set (reading empty once the cars are gone) after the screen is left.
    struct RaceCars {
        host::Ref<Car> playerCar;
        host::Ref<Car> opponentCar;
    };

    /// The last race's results (Race). Only perfectShifts is reset by the game (at the
    /// start); the rest keep what the last race wrote.
    struct RaceResults {
        /// The player won the last race.
        bool playerWon = false;
        /// Always the opposite of playerWon once written.
        bool opponentWon = false;
        /// The player's finishing time, seconds.
        float playerTime = 0.0f;
        /// The opponent's clock when last written: its finishing time, or its running time
        /// if it had not finished, seconds.
        float opponentTime = 0.0f;
        /// The player's running clock, seconds (0 before the start, frozen after the finish).
        float playerTimeCurrent = 0.0f;
        /// The player's clock at the last step whose speed read 100 km/h, seconds.
        float time100 = 0.0f;
        /// The opponent's clock at the last step whose speed read 100 km/h, seconds.
        float opponentTime100 = 0.0f;
        /// Perfect shifts in this race.
        int perfectShifts = 0;
    };

    /// Published by the instrument cluster, read by the race when the player shifts up.
    struct ClusterFlags {
        /// True exactly while the last cluster frame showed the shift window.
        bool shiftGreen = false;
    };

    /// The tachometer needle that began last (ShowVelocity).
    struct Needle {
        host::Ref<ShowVelocity> thisSpeedo;
    };

    /// The player's placement (InstantitiatePlayer), read by the stats panel.
    struct PlayerPlacement {
        /// The loaded template of the current car (not the clone).
        host::Ref<Car> car;
        /// The car number last read from the profile; -1 is no car.
        std::int32_t carNumber = -1;
        /// The brand of the current car.
        std::string carBrand;
    };

    /// An opponent placement (InstantitiateOpponent, InstantitiateOpponentStory).
    struct OpponentPlacement {
        /// The car template last loaded for an opponent (not the clone on the strip).
        host::Ref<Car> car;
    };

    /// The stats panel's copies of the balances (PlayerStats), which the results add to.
    struct Balances {
        /// Dollars, as last read from the profile.
        std::int32_t money = 0;
        /// Dealer tokens, as last read from the profile.
        std::int32_t tokens = 0;
    };

    static LevelMenuChoices levelMenu;
    static RaceCars raceLevel;
    static RaceCars raceLevelStory;
    static RaceResults race;
    static ClusterFlags cluster;
    static Needle showVelocity;
    static PlayerPlacement instantitiatePlayer;
    static OpponentPlacement instantitiateOpponent;
    static OpponentPlacement instantitiateOpponentStory;
    static Balances playerStats;

    /// The cars of the race screen called `screen`: raceLevel on "CasualRace",
    /// raceLevelStory on "StoryRace"; nullptr on any other screen.
    static RaceCars* raceCarsOf(std::string_view screen);

    /// Every value back to its start-of-run value.
    static void reset();
};

// Defined here, after the class: the values' start-of-run initialisers must be complete.
inline CrossScreen::LevelMenuChoices CrossScreen::levelMenu;
inline CrossScreen::RaceCars CrossScreen::raceLevel;
inline CrossScreen::RaceCars CrossScreen::raceLevelStory;
inline CrossScreen::RaceResults CrossScreen::race;
inline CrossScreen::ClusterFlags CrossScreen::cluster;
inline CrossScreen::Needle CrossScreen::showVelocity;
inline CrossScreen::PlayerPlacement CrossScreen::instantitiatePlayer;
inline CrossScreen::OpponentPlacement CrossScreen::instantitiateOpponent;
inline CrossScreen::OpponentPlacement CrossScreen::instantitiateOpponentStory;
inline CrossScreen::Balances CrossScreen::playerStats;
