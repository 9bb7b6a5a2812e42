// The casual race screen ("CasualRace"): on the screen's first frame it takes the two
// placed cars, gives the player's car its stored levels and the opponent random levels
// by difficulty, builds the race and the countdown and connects the cluster; every
// fixed step it steps them and shakes the player's camera with the speed. Its six
// relays are bound to the gas, shift-up and shift-down buttons (press and release).
//
// Hook order it relies on (content/RaceScreenLayout builds the screen so): the two
// placements clone the cars in their onCreate; this set-up runs in onBegin, before the
// cars' own onBegin (they build their drivetrains from the levels given here) and
// before the cluster's (it reads playerCar and opponentCar).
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

class RaceLevel : public host::ComponentOf<RaceLevel> {
public:
    /// The two cars of the casual race, set at the screen's set-up; they stay set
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

    // --- Set up on the first frame -----------------------------------------------------
    /// Race distance in metres, from LevelMenu::length (402 or 804).
    double raceDistance = 0.0;
    /// The opponent's RPM tolerance for this race.
    int opponentRpmTolerance = 0;
    SetUpOnce<Race> race;
    SetUpOnce<Countdown> countdown;
    /// Working values: the levels being applied, first the player's, then the opponent's.
    int engineLevel = 0, transmissionLevel = 0, transGearsLevel = 0, differentialLevel = 0,
        differentialGearsLevel = 0, bodyLevel = 0, gripLevel = 0;
    /// 1 Easy, 2 Medium, 3 Hard: LevelMenu::difficulty.
    int difficulty = 0;
    /// Lowest level the opponent draws: 0, 2 or 4.
    int tuneIndex = 0;
    /// The player's car number.
    int carNumber = 0;
    /// Camera-shake magnitude of the current step (speed in km/h / 340).
    float speed = 0.0f;
    /// The shake on the player's car camera, when it has one.
    host::Ref<host::CameraShake> cameraShake;

    void onBegin() override;
    void onFixedStep() override;

    /// Applies the player's stored levels to the player's car.
    void Initialize();
    /// Chooses and applies the opponent's levels and RPM tolerance.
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
