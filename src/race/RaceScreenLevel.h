// What the casual and the story race screens' components share: their screen
// references, the set-up that takes the two placed cars and builds the race and the
// countdown, the fixed step with its camera shake, and the six button relays. Each
// screen says when it sets up (RaceLevel on the first frame, RaceLevelStory when the
// screen is created) and how the opponent gets its levels (InitializeOpponent); each
// has its own statics playerCar and opponentCar (in CrossScreen, `Cars`), which the
// cluster reads.
#pragma once

#include "data/OpponentReactions.h"
#include "host/CameraShake.h"
#include "host/Component.h"
#include "host/Host.h"
#include "host/Ref.h"
#include "host/Ui.h"
#include "profile/PlayerSettings.h"
#include "profile/ProfileKeys.h"
#include "race/Countdown.h"
#include "race/PlayerCarDisplay.h"
#include "race/Race.h"
#include "race/RaceScreenSetup.h"
#include "state/CrossScreen.h"
#include "vehicle/Car.h"
#include "vehicle/CarLevels.h"

// The design's working level fields (engineLevel … gripLevel: first the player's, then
// the opponent's levels being applied) are the inherited CarLevels.
template <class Level, CrossScreen::RaceCars* Cars>
class RaceScreenLevel : public host::ComponentOf<Level>, public CarLevels {
public:
    /// The two cars of this kind of race, set at the screen's set-up; they stay set
    /// (reading empty once the cars are gone) after the screen is left.
    static inline host::Ref<Car>& playerCar = Cars->playerCar;
    static inline host::Ref<Car>& opponentCar = Cars->opponentCar;

    // --- Set in the screen ---------------------------------------------------------
    /// Text for the countdown.
    host::Ref<host::Text> displayCountdown;
    /// Text for "1st!" / "2nd!".
    host::Ref<host::Text> displayRaceResults;
    /// The screen's instrument cluster.
    host::Ref<PlayerCarDisplay> cluster;
    /// The HUD root, hidden when no race can be built.
    host::Ref<host::GameObject> hud;
    /// Shown instead of the HUD when a car is missing, with its message text.
    host::Ref<host::GameObject> noRacePanel;
    host::Ref<host::Text> noRaceMessage;

    // --- Set up with the screen ----------------------------------------------------------
    /// Race distance in metres, from LevelMenu::length (levelMenu.length: 402 or 804).
    double raceDistance = 0.0;
    /// The opponent's RPM tolerance for this race.
    int opponentRpmTolerance = 0;
    SetUpOnce<Race> race;
    SetUpOnce<Countdown> countdown;
    /// The player's car number.
    int carNumber = 0;
    /// Camera-shake magnitude of the current step (speed in km/h / 340).
    float speed = 0.0f;
    /// The shake on the player's car camera, when it has one.
    host::Ref<host::CameraShake> cameraShake;

    void onFixedStep() override {
        if (!race) return;
        race->Step();
        countdown->Step();
        if (Car* player = playerCar.get()) speed = RaceScreenSetup::shakeCamera(cameraShake.get(), *player);
    }

    /// Applies the player's stored levels to the player's car.
    void Initialize() {
        Car* player = playerCar.get();
        if (!player) return;
        levels() = CarLevels::read(this->host().profile(), carNumber, ProfileKeys::kRaceGearsDefault);
        applyTo(*player);
    }

    // Button relays (press and release events of the gas, shift-up and shift-down buttons).
    void PlayerPressGas() {
        if (race) race->PlayerPressGas();
    }
    void PlayerReleaseGas() {
        if (race) race->PlayerReleaseGas();
    }
    void PlayerPressShiftUp() {
        if (!race) return;
        const int perfectBefore = Race::perfectShifts;
        race->PlayerPressShiftUp();
        vibrate(Race::perfectShifts != perfectBefore);
    }
    void PlayerReleaseShiftUp() {
        if (race) race->PlayerReleaseShiftUp();
    }
    /// Ignored while the player's car is in first gear.
    void PlayerPressShiftDown() {
        Car* player = playerCar.get();
        if (race && player && player->GetCurrentGearActual() != 1) {
            race->PlayerPressShiftDown();
            vibrate(false);
        }
    }
    void PlayerReleaseShiftDown() {
        if (race) race->PlayerReleaseShiftDown();
    }

    /// The shift buttons' feel on a phone: a short pulse per shift of the race, a double
    /// one for a perfect shift, when the player's vibration setting is on.
    void vibrate(bool perfect) {
        const PlayerControls* driver = race ? race->player.get() : nullptr;
        if (!driver || !driver->raceStarted || driver->raceEnded) return;
        if (PlayerSettings::read(this->host().profile(), PlayerSettings::haptics) != 1) return;
        this->host().haptics().request(perfect ? host::Haptics::Pulse::Double : host::Haptics::Pulse::Short);
    }

    /// The way back when no race could be built: loads "Map".
    void GoToMap() { this->host().loadScreen("Map"); }

    void remapRefs(const host::CloneMap& map) override {
        map(displayCountdown);
        map(displayRaceResults);
        map(cluster);
        map(hud);
        map(noRacePanel);
        map(noRaceMessage);
        map(cameraShake);
    }

protected:
    /// The working levels as one value.
    CarLevels& levels() { return *this; }

    /// The set-up both screens run, in this order: find the cars (or show why there is
    /// no race), shake and wheels, music, distance, the screen's own choice before the
    /// levels (`beforeLevels`), the player's then the opponent's levels, race, countdown,
    /// cluster, Prepare and Begin.
    template <class BeforeLevels> void setUpRace(BeforeLevels beforeLevels) {
        host::Host& h = this->host();
        Car* player = RaceScreenSetup::findCar(h, "Player");
        Car* opponent = RaceScreenSetup::findCar(h, "Enemy");
        playerCar = player;
        opponentCar = opponent;
        if (!player || !opponent) {
            RaceScreenSetup::showNoRace(hud.get(), noRacePanel.get(), noRaceMessage.get(), player == nullptr);
            return;
        }
        cameraShake = RaceScreenSetup::attachCameraShake(*player);
        RaceScreenSetup::straightenFrontWheels(*player);
        RaceScreenSetup::straightenFrontWheels(*opponent);
        RaceScreenSetup::pauseMusic(h);
        raceDistance = CrossScreen::levelMenu.length;
        beforeLevels();

        Initialize();
        static_cast<Level&>(*this).InitializeOpponent();

        race.emplace(raceDistance, player, opponent, opponentRpmTolerance, displayRaceResults.get());
        // Drawn after the levels, and only with pro start, so the design's start draws
        // exactly what it always drew.
        race->proStart = PlayerSettings::read(h.profile(), PlayerSettings::proStart) == 1;
        if (race->proStart)
            race->opponentReaction =
                OpponentReactions::draw(h.random(), static_cast<const Level&>(*this).ReactionRow());
        countdown.emplace(displayCountdown.get(), race.get());
        if (PlayerCarDisplay* c = cluster.get()) c->SetCar(player);
        race->Prepare();
        countdown->Begin();
    }
};
