// What the casual and the story race screens' components share: their screen
// references, the set-up that takes the two placed cars and builds the race and the
// countdown, the fixed step with its camera shake, and the six button relays. Each
// screen says when it sets up (RaceLevel on the first frame, RaceLevelStory when the
// screen is created) and how the opponent gets its levels (InitializeOpponent); each
// has its own statics playerCar and opponentCar (in CrossScreen, `Cars`), which the
// cluster reads.
#pragma once

#include "data/CarTable.h"
#include "data/OpponentReactions.h"
#include "host/CameraShake.h"
#include "host/Component.h"
#include "host/Host.h"
#include "host/Ref.h"
#include "host/Ui.h"
#include "profile/PlayerSettings.h"
#include "profile/ProfileKeys.h"
#include "race/Countdown.h"
#include "race/InstantitiateOpponent.h"
#include "race/InstantitiateOpponentStory.h"
#include "race/PlayerCarDisplay.h"
#include "race/Race.h"
#include "race/RaceRecording.h"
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
    /// This race as a replay records it; published as RaceRecording::last.
    RaceRecording recording;
    /// The host's random generator when the screen was built, before any of its draws.
    std::uint64_t seedAtCreation = host::Host::exists() ? host::current().random().state() : 0;

    void onFixedStep() override {
        if (!race) return;
        race->Step();
        countdown->Step();
        if (race->finished && !recording.complete)
            if (Car* p = playerCar.get())
                if (Car* o = opponentCar.get()) {
                    recording.Finish(this->host(), *race, *p, *o);
                    RaceRecording::last = recording;
                }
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
    // Each event that reaches the race is recorded with the step it arrived on.
    void PlayerPressGas() {
        if (!race) return;
        race->PlayerPressGas();
        note(RaceInput::Kind::PressGas, false, this->host().inputTime());
    }
    void PlayerReleaseGas() {
        if (!race) return;
        race->PlayerReleaseGas();
        note(RaceInput::Kind::ReleaseGas);
    }
    void PlayerPressShiftUp() {
        if (!race) return;
        const int perfectBefore = Race::perfectShifts;
        race->PlayerPressShiftUp();
        const bool perfect = Race::perfectShifts != perfectBefore;
        note(RaceInput::Kind::PressShiftUp, perfect);
        vibrate(perfect);
    }
    void PlayerReleaseShiftUp() {
        if (!race) return;
        race->PlayerReleaseShiftUp();
        note(RaceInput::Kind::ReleaseShiftUp);
    }
    /// Ignored while the player's car is in first gear.
    void PlayerPressShiftDown() {
        Car* player = playerCar.get();
        if (!race || !player || player->GetCurrentGearActual() == 1) return;
        race->PlayerPressShiftDown();
        note(RaceInput::Kind::PressShiftDown);
        vibrate(false);
    }
    void PlayerReleaseShiftDown() {
        if (!race) return;
        race->PlayerReleaseShiftDown();
        note(RaceInput::Kind::ReleaseShiftDown);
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

    void note(RaceInput::Kind kind, bool perfect = false, double time = 0.0) {
        recording.Note(this->host(), kind, perfect, time);
    }

    /// What the recording keeps of the set-up besides the levels: the race, the cars'
    /// templates and paints, the opponent's tolerance, the clock.
    void beginRecording() {
        host::Host& h = this->host();
        RaceRecording& r = recording;
        const CrossScreen::LevelMenuChoices& menu = CrossScreen::levelMenu;
        r.kind = Level::kRecordingKind;
        r.difficulty = menu.difficulty;
        r.storyEvent = menu.storyDifficulty;
        r.storyTier = menu.carRank;
        r.distance = raceDistance;
        r.seed = seedAtCreation;
        r.player.carNumber = carNumber;
        // The model on the line is the one the placement loaded (with no car number
        // stored, the placeholder of -1), which the levels' number need not name.
        if (const CarRow* row = CarTable::find(CrossScreen::instantitiatePlayer.carNumber))
            r.player.car = std::string(row->templateName);
        r.player.paint = h.profile().readInt(ProfileKeys::perCar(ProfileKeys::carColor, carNumber), 0);
        r.player.rims = h.profile().readInt(ProfileKeys::perCar(ProfileKeys::carWheel, carNumber), 0);
        for (const InstantitiateOpponent* p : h.template componentsOf<InstantitiateOpponent>()) {
            r.opponent.car = p->templateName;
            r.opponent.paint = p->carColor;
        }
        for (const InstantitiateOpponentStory* p : h.template componentsOf<InstantitiateOpponentStory>()) {
            r.opponent.car = p->templateName;
            r.opponent.paint = p->carColor;
        }
        r.opponentTolerance = opponentRpmTolerance;
        r.proStart = race->proStart;
        r.opponentReaction = race->opponentReaction;
        r.Begin(h);
        RaceRecording::last = RaceRecording{}; // until this race asks for its results
    }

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
        recording.player.levels = levels();
        static_cast<Level&>(*this).InitializeOpponent();
        recording.opponent.levels = levels();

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
        beginRecording();
    }
};
