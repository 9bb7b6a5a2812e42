/*
 * Races two cars on one Race and Countdown and returns the outcome. Loading the screen makes
 * DuelScreen build the cars, race and countdown in a DuelState that it shares with duel(). From
 * then on duel() delivers the player's input before each step, and the host's step moves the race
 * through onFixedStep(). The outcome is copied in the step where the player finishes; with samples
 * wanted, the loop then runs on for the opponent.
 */
#include "Duel.h"

#include <memory>

#include "PhysicsRun.h"
#include "race/Countdown.h"
#include "race/Race.h"
#include "vehicle/Car.h"

namespace dragsim {

namespace {

struct DuelState {
    Racer player, opponent;
    int rpmTolerance = 0;
    double distance = 402.0;
    std::optional<ProStart> proStart;
    std::unique_ptr<Race> race;
    std::unique_ptr<Countdown> countdown;
    host::Ref<Car> me, them;
};

// The screen's race component: builds the race at the screen's creation, as the story
// race screen does, and steps the race, then the countdown.
class DuelScreen : public host::ComponentOf<DuelScreen> {
public:
    std::shared_ptr<DuelState> state;

    void onCreate() override {
        DuelState& s = *state;
        Car* me = placeCar(host(), s.player.templateName, s.player.levels);
        Car* them = me ? placeCar(host(), s.opponent.templateName, s.opponent.levels) : nullptr;
        // Leaves race null, which turns onFixedStep() into a no-op and makes duel() return a
        // result with raced false.
        if (!me || !them) return;
        s.me = me;
        s.them = them;
        s.race = std::make_unique<Race>(s.distance, me, them, s.rpmTolerance, nullptr);
        s.countdown = std::make_unique<Countdown>(nullptr, s.race.get());
        if (s.proStart) {
            s.race->proStart = true;
            s.race->opponentReaction = s.proStart->opponentReaction;
        }
        s.race->Prepare();
        s.countdown->Begin();
    }

    void onFixedStep() override {
        if (!state->race) return;
        state->race->Step();
        state->countdown->Step();
    }
};

Sample sample(const Car& car, double clock) {
    return {clock, car.GetCurrentGearActual(), car.GetCurrentRPM(), car.GetCurrentSpeedKMH(),
            car.GetCurrentDistance()};
}

} // namespace

DuelResult duel(const Racer& player, const ShiftDecision& playerShift, const Racer& opponent,
                int rpmTolerance, double distance, double dt, bool keepSamples,
                const std::optional<ProStart>& proStart) {
    DuelResult result;
    auto state = std::make_shared<DuelState>();
    state->player = player;
    state->opponent = opponent;
    state->rpmTolerance = rpmTolerance;
    state->distance = distance;
    state->proStart = proStart;
    std::unique_ptr<host::Host> h = makeHost(dt);
    h->registerScreen("RaceResults", [](host::Host&) {});
    h->registerScreen("DragsimDuel", [state](host::Host& hh) {
        hh.createObject("RaceLevel").addComponent<DuelScreen>().state = state;
    });
    h->loadScreen("DragsimDuel");
    if (!state->race) return result;
    Race& race = *state->race;
    // Pro start: the press comes at green + the reaction, green being the first step past "GO!".
    bool pressPending = false;
    double pressAt = 0.0; // s of the game clock
    if (proStart) {
        const float goEnd = state->countdown->showGoEndTime;
        const double step = static_cast<double>(h->time().fixedDeltaTime());
        // Green is the first step strictly past showGoEndTime, compared in single precision like
        // that field. If it were 4.01 with a step of 0.02 s, step 200 (4.00) would be too early
        // and 201 (4.02) green, so a reaction of 0.25 would press at 4.27 s.
        std::int64_t green = h->time().fixedStepCount() + 1;
        while (static_cast<float>(static_cast<double>(green) * step) <= goEnd) ++green;
        pressAt = static_cast<double>(green) * step + proStart->playerReaction;
        pressPending = true;
    }

    bool decided = false;
    for (std::int64_t step = 0; step < kMaxSteps && !race.finished; ++step) {
        Car* me = state->me.get();
        Car* them = state->them.get();
        if (!me || !them) break; // the results screen has replaced the race
        // Delivered before the first step whose clock reaches it, as a platform would.
        if (pressPending && pressAt <= BasicControls::StepClock(-1)) {
            race.PlayerPressGasAt(pressAt);
            pressPending = false;
        }
        const bool racing = race.player && race.player->raceStarted;
        // A finger on shift-up before the step, from the RPM the last step left.
        if (racing && playerShift(me->GetCurrentRPM(), me->GetCurrentGearActual(), race.player->raceTime))
            race.PlayerPressShiftUp();
        else
            race.PlayerReleaseShiftUp();
        h->stepOnce();
        // Countdown steps give no sample and cannot decide the race.
        if (!race.player || !race.player->raceStarted) continue;
        if (keepSamples) {
            result.player.push_back(sample(*me, race.player->raceTime));
            // The distance test lets in the step that crosses the line even if raceEnded is
            // already set. Over 402 m, a last sample at 400.8 m admits one more at 402.3 m, and
            // after that nothing is added.
            if (!race.opponent->raceEnded || result.opponent.empty() ||
                result.opponent.back().distance < distance)
                result.opponent.push_back(sample(*them, race.opponent->raceTime));
        }
        // Race holds its outcome in static members shared by all races in the process, so it is
        // copied once, in the deciding step, and not touched while the opponent drives on.
        if (!decided && race.player->raceEnded) {
            decided = true;
            result.raced = true;
            result.playerWon = Race::playerWon;
            result.playerTime = Race::playerTime;
            result.opponentTime = Race::opponentTime;
            if (!keepSamples) break;
        }
        if (decided && race.opponent->raceEnded) break;
    }
    return result;
}

} // namespace dragsim
