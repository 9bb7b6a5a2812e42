// A headless race screen for the race and HUD tests: its first component builds and
// steps a Race and a Countdown, and the two cars (real Car clones of a plain template)
// step after it, as on the game's race screens. A recorder after the cars keeps what
// every fixed step left behind, so tests can look back once the screen is gone.
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/CarTemplates.h"
#include "host/Host.h"
#include "hud/Cluster.h"
#include "hud/ShowVelocity.h"
#include "menus/LevelMenu.h"
#include "race/Countdown.h"
#include "race/Race.h"
#include "race/RaceLevel.h"
#include "race/RaceLevelStory.h"
#include "state/CrossScreen.h"
#include "vehicle/Car.h"

namespace rig {

/// The process-wide values the race and the HUD keep; every test starts from these.
inline void resetStatics() {
    CrossScreen::reset();
    Race::lastSlip = RaceSlip();
}

/// "PlainCar": a car template built as the game's templates are (body, four 0.3 m
/// wheels, camera with listener, smoke, engine sound) with the Car's own stock values.
inline void registerPlainCar(host::Host& h) {
    h.registerTemplate("PlainCar", [](host::Host& hh, host::GameObject& root) {
        content::buildCar(hh, root, "default", 0.3f);
    });
}

/// Upgrade levels and gearing presets of one car.
struct Levels {
    int engine = 0, transmission = 0, differential = 0, body = 0, grip = 0;
    int gearbox = 0, finalDrive = 0;
    void applyTo(Car& car) const {
        car.engineTuning = EngineTuning(TuningType(engine));
        car.transmissionTuning = TransmissionTuning(TuningType(transmission));
        car.differentialTuning = DifferentialTuning(TuningType(differential));
        car.bodyTuning = BodyTuning(TuningType(body));
        car.tiresTuning = TiresTuning(TuningType(grip));
        car.transmissionGearsTuning = TransmissionGearsTuning(GearsTuningType(gearbox));
        car.differentialGearsTuning = DifferentialGearsTuning(GearsTuningType(finalDrive));
    }
};

struct Setup {
    double distance = 402.0;
    int tolerance = 10;
    Levels player, opponent;
    float dt = 0.02f;
    std::string screen = "TestRace";
    /// The player presses shift-up before each step while its RPM is above this.
    std::optional<int> playerShiftRpm = 5300;
    /// The player launches the car; the opponent leaves this long after green, seconds.
    bool proStart = false;
    double opponentReaction = 0.0;
};

/// What one fixed step left behind (after both cars moved).
struct StepRecord {
    int step = 0;
    float clock = 0.0f;
    double playerDistance = 0.0, opponentDistance = 0.0;
    int playerKmh = 0, opponentKmh = 0, playerRpm = 0, playerGear = 0;
    double playerRaceTime = 0.0, opponentRaceTime = 0.0;
    bool playerEnded = false, opponentEnded = false, raceStarted = false;
    bool countdownFinished = false, resultsRequested = false;
    std::string countdownText;
    std::string resultText;
    bool resultShown = false;
};

class Harness;

/// Appends a StepRecord after the cars' steps.
class Recorder : public host::ComponentOf<Recorder> {
public:
    host::Ref<Harness> harness;
    std::shared_ptr<std::vector<StepRecord>> records;
    void onFixedStep() override;
};

/// The race screen's component: builds everything at onCreate (clock 0), then steps
/// the race and the countdown in every fixed step, before the cars.
class Harness : public host::ComponentOf<Harness> {
public:
    Setup setup;
    host::Ref<host::Text> resultText, countdownText;
    host::Ref<Car> player, opponent;
    std::shared_ptr<Race> race;
    std::shared_ptr<Countdown> countdown;
    std::shared_ptr<std::vector<StepRecord>> records;

    void onCreate() override {
        host::GameObject* t = host().loadTemplate("PlainCar");
        if (!t) return;
        host::GameObject& p = host().instantiate(*t, {-12, 0, 0}, host::Quat::identity());
        host::GameObject& o = host().instantiate(*t, {-9, 0, 0}, host::Quat::identity());
        p.tag = "Player";
        o.tag = "Enemy";
        player = p.getComponent<Car>();
        opponent = o.getComponent<Car>();
        setup.player.applyTo(*player);
        setup.opponent.applyTo(*opponent);
        race = std::make_shared<Race>(setup.distance, player.get(), opponent.get(), setup.tolerance,
                                      resultText.get());
        countdown = std::make_shared<Countdown>(countdownText.get(), race.get());
        race->proStart = setup.proStart;
        race->opponentReaction = setup.opponentReaction;
        race->Prepare();
        countdown->Begin();
        auto& rec = host().createObject("Recorder").addComponent<Recorder>();
        rec.harness = this;
        rec.records = records;
    }
    void onFixedStep() override {
        if (!race) return;
        race->Step();
        countdown->Step();
    }
};

inline void Recorder::onFixedStep() {
    Harness* hs = harness.get();
    if (!hs || !hs->race || !hs->race->player) return;
    StepRecord r;
    r.step = static_cast<int>(host().time().fixedStepCount());
    r.clock = host().time().time();
    r.playerDistance = hs->player->GetCurrentDistance();
    r.opponentDistance = hs->opponent->GetCurrentDistance();
    r.playerKmh = hs->player->GetCurrentSpeedKMH();
    r.opponentKmh = hs->opponent->GetCurrentSpeedKMH();
    r.playerRpm = hs->player->GetCurrentRPM();
    r.playerGear = hs->player->GetCurrentGearActual();
    r.playerRaceTime = hs->race->player->raceTime;
    r.opponentRaceTime = hs->race->opponent->raceTime;
    r.playerEnded = hs->race->player->raceEnded;
    r.opponentEnded = hs->race->opponent->raceEnded;
    r.raceStarted = hs->race->player->raceStarted;
    r.countdownFinished = hs->countdown->finished;
    r.resultsRequested = hs->race->finished;
    if (host::Text* t = hs->countdownText.get()) r.countdownText = t->text;
    if (host::Text* t = hs->resultText.get()) {
        r.resultText = t->text;
        r.resultShown = t->enabled;
    }
    records->push_back(r);
}

/// A host with the race screen loaded, stepping one fixed step at a time.
class RaceRig {
public:
    explicit RaceRig(const Setup& s = {}) {
        h.time().setFixedDeltaTime(s.dt);
        registerPlainCar(h);
        h.registerScreen("RaceResults", [](host::Host&) {});
        h.registerScreen(s.screen, [this, s](host::Host& hh) {
            host::GameObject& screen = hh.createObject("RaceLevel");
            auto& hs = screen.addComponent<Harness>();
            hs.setup = s;
            hs.records = records;
            hs.resultText = &hh.createObject("Result").addComponent<host::Text>();
            hs.countdownText = &hh.createObject("CountdownText").addComponent<host::Text>();
            hh.createObject("GasButton").tag = "Accelerator";
            harness = &hs;
        });
        shiftRpm = s.playerShiftRpm;
        h.loadScreen(s.screen);
    }

    host::Host h;
    host::Ref<Harness> harness;
    std::shared_ptr<std::vector<StepRecord>> records = std::make_shared<std::vector<StepRecord>>();
    std::optional<int> shiftRpm;

    // Only while the race screen is up (check onRaceScreen() after a step that may end it).
    Race& race() { return *live().race; }
    Countdown& countdown() { return *live().countdown; }
    Car& player() { return *live().player; }
    Car& opponent() { return *live().opponent; }
    bool onRaceScreen() const { return static_cast<bool>(harness); }

    Harness& live() {
        if (!harness || !harness->race) std::abort(); // a test bug: fail loudly, not undefined
        return *harness;
    }

    /// One fixed step, with the scripted shift-up decided before it.
    void step() {
        if (shiftRpm && harness && harness->player) {
            if (harness->player->GetCurrentRPM() > *shiftRpm)
                harness->race->PlayerPressShiftUp();
            else
                harness->race->PlayerReleaseShiftUp();
        }
        h.stepOnce();
    }
    /// Steps until the results screen has replaced the race screen (or the limit).
    void runToResults(int maxSteps = 20000) {
        for (int i = 0; i < maxSteps && onRaceScreen(); ++i) step();
    }
    /// Steps until the countdown has started the race.
    void runToStart(int maxSteps = 1000) {
        for (int i = 0; i < maxSteps && onRaceScreen() && !countdown().finished; ++i) step();
    }
    /// The record at `index` (step number - 1); an index off the records throws, so the
    /// test fails instead of reading past them.
    const StepRecord& recordAt(int index) const { return records->at(static_cast<size_t>(index)); }
    /// The record of the first step matching `pred`, or nullptr.
    const StepRecord* first(const std::function<bool(const StepRecord&)>& pred) const {
        for (const auto& r : *records)
            if (pred(r)) return &r;
        return nullptr;
    }
};

} // namespace rig
