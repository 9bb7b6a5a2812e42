// The story race screen ("StoryRace"): a race against one of the four opponents or the
// boss of the player's tier. It works as the casual screen (RaceLevel) but sets itself
// up when the screen is created, and the opponent's levels are not drawn: all five
// equal the story difficulty of the event, with the short sports gearing and an RPM
// tolerance of 10.
//
// Hook order it relies on (content/RaceScreenLayout builds the screen so): the two
// placements clone the cars in their onCreate, before this component's onCreate; so
// the levels are in place before the cars' onBegin and the statics before the cluster's.
// Depends on: race/Race, race/Countdown, race/RaceScreenSetup, hud/Cluster,
// vehicle/Car, menus/LevelMenu, host.
#pragma once

#include <cstdint>

#include "host/CameraShake.h"
#include "host/Component.h"
#include "host/Ref.h"
#include "host/Ui.h"
#include "race/Countdown.h"
#include "race/Race.h"
#include "race/RaceScreenSetup.h"

class Car;
class Cluster;

class RaceLevelStory : public host::ComponentOf<RaceLevelStory> {
public:
    /// The two cars of the story race, set at the screen's set-up; they stay set
    /// (reading empty once the cars are gone) after the screen is left.
    static inline host::Ref<Car> playerCar;
    static inline host::Ref<Car> opponentCar;

    // --- Set in the screen ---------------------------------------------------------
    /// Text for the countdown.
    host::Ref<host::Text> displayCountdown;
    /// Text for "1st!" / "2nd!".
    host::Ref<host::Text> displayRaceResults;
    /// The screen's instrument cluster.
    host::Ref<Cluster> cluster;
    /// The HUD root, hidden when no race can be built.
    host::Ref<host::GameObject> hud;
    /// Shown instead of the HUD when a car is missing, with its message text.
    host::Ref<host::GameObject> noRacePanel;
    host::Ref<host::Text> noRaceMessage;

    // --- Set up when the screen is created -----------------------------------------------------
    /// Race distance in metres, from LevelMenu::length (402 or 804).
    double raceDistance = 0.0;
    /// The opponent's RPM tolerance for this race.
    int opponentRpmTolerance = 0;
    SetUpOnce<Race> race;
    SetUpOnce<Countdown> countdown;
    /// Working values: the levels being applied, first the player's, then the opponent's.
    int engineLevel = 0, transmissionLevel = 0, transGearsLevel = 0, differentialLevel = 0,
        differentialGearsLevel = 0, bodyLevel = 0, gripLevel = 0;
    /// The event, 1 to 5 for E1 to E5: LevelMenu::storyDifficulty.
    int storyDifficulty = 0;
    /// The player's car number.
    int carNumber = 0;
    /// Camera-shake magnitude of the current step (speed in km/h / 340).
    float speed = 0.0f;
    /// The shake on the player's car camera, when it has one.
    host::Ref<host::CameraShake> cameraShake;

    void onCreate() override;
    void onFixedStep() override;

    /// Applies the player's stored levels to the player's car.
    void Initialize();
    /// Gives the opponent the event's levels, gearing and RPM tolerance.
    void InitializeOpponent();

    // Button relays (press and release events of the gas, shift-up and shift-down buttons).
    void PlayerPressGas();
    void PlayerReleaseGas();
    void PlayerPressShiftUp();
    void PlayerReleaseShiftUp();
    /// Ignored while the player's car is in first gear.
    void PlayerPressShiftDown();
    void PlayerReleaseShiftDown();

    /// The way back when no race could be built: loads "Map".
    void GoToMap();

    void remapRefs(const host::CloneMap& map) override;
};
