#include "replay/ReplayRun.h"

#include <memory>
#include <optional>

#include "host/Host.h"
#include "race/Countdown.h"
#include "race/Race.h"
#include "replay/GhostTrack.h"
#include "replay/HeadlessHost.h"
#include "state/CrossScreen.h"
#include "vehicle/Car.h"
#include "vehicle/ShiftLight.h"

namespace {

/// What the re-run's components share with the caller.
struct RunState {
    const RaceRecording* replay = nullptr;
    bool keepSamples = false;
    ReplayRun* out = nullptr;
    host::Ref<Car> player, opponent;
    std::optional<Race> race;
    std::optional<Countdown> countdown;
    std::size_t nextInput = 0;
    /// A time trial's ghost, shown in the opponent's lane as in the race.
    std::optional<GhostTrack> ghost;
};

/// Gives the race one recorded event, as the race screen's relay did.
void apply(Race& race, const RaceInput& in) {
    switch (in.kind) {
    case RaceInput::Kind::PressGas:
        race.PlayerPressGasAt(in.time);
        break;
    case RaceInput::Kind::ReleaseGas:
        race.PlayerReleaseGas();
        break;
    case RaceInput::Kind::PressShiftUp: {
        // The light the player saw decided whether it was perfect; the recording says.
        const bool green = CrossScreen::cluster.shiftGreen;
        CrossScreen::cluster.shiftGreen = in.perfect;
        race.PlayerPressShiftUp();
        CrossScreen::cluster.shiftGreen = green;
        break;
    }
    case RaceInput::Kind::ReleaseShiftUp:
        race.PlayerReleaseShiftUp();
        break;
    case RaceInput::Kind::PressShiftDown:
        race.PlayerPressShiftDown();
        break;
    case RaceInput::Kind::ReleaseShiftDown:
        race.PlayerReleaseShiftDown();
        break;
    }
}

/// Keeps both cars' samples once they have moved in the step.
class SampleRecorder : public host::ComponentOf<SampleRecorder> {
public:
    std::shared_ptr<RunState> state;
    void onFixedStep() override {
        RunState& s = *state;
        if (!s.keepSamples || !s.player || !s.opponent) return;
        // Sample k is after step k + 1 from the set-up; a set-up inside a step (that is
        // step 0) adds none, so both kinds of set-up count alike.
        if (host().time().fixedStepCount() <= s.replay->startStep) return;
        s.out->player.push_back(s.player->Sample());
        s.out->opponent.push_back(s.opponent->Sample());
    }
};

/// The race component of the re-run: places both cars (so they step after it), builds
/// the race and the countdown on the recorded clock, and every step hands over the
/// events that had arrived, then steps the race and the countdown.
class ReplayRace : public host::ComponentOf<ReplayRace> {
public:
    std::shared_ptr<RunState> state;

    // The cars are placed and given their levels when the screen is built, before they
    // begin; the race is set up then too, or on the first step's onBegin when the
    // recorded one was (so the cars take that step, as they did).
    void onCreate() override {
        RunState& s = *state;
        const RaceRecording& r = *s.replay;
        Car* player = place(r.player, {-12.0f, 0.0f, 0.0f});
        Car* opponent = player ? place(r.opponent, {-9.0f, 0.0f, 0.0f}) : nullptr;
        if (!player || !opponent) return;
        s.player = player;
        s.opponent = opponent;
        if (!r.setUpInStep) setUp();
    }
    void onBegin() override {
        if (state->replay->setUpInStep && state->player && !state->race) setUp();
    }

    void onFixedStep() override {
        RunState& s = *state;
        if (!s.race) return;
        host::Host& h = host();
        const RaceRecording& r = *s.replay;
        // Events that arrived before this step, in the order they came.
        const std::int64_t arrived = h.time().fixedStepCount() - 1;
        while (s.nextInput < r.inputs.size() && r.inputs[s.nextInput].step <= arrived)
            apply(*s.race, r.inputs[s.nextInput++]);
        s.race->Step();
        s.countdown->Step();
        const std::int64_t steps = h.time().fixedStepCount() - r.startStep;
        if (!s.out->countdownEndStep && s.countdown->finished) s.out->countdownEndStep = steps;
        if (s.ghost) {
            if (!s.ghost->raceGreen && s.countdown->finished) s.ghost->raceGreen = steps;
            s.opponent->ShowRecorded(s.ghost->At(steps));
        }
        if (!s.out->raceStartStep && s.race->player && s.race->player->raceStarted)
            s.out->raceStartStep = steps;
        if (s.race->finished && !s.out->finished) {
            s.out->outcome = RaceRecording::OutcomeOf(steps, *s.race, *s.player, *s.opponent);
            s.out->slip = s.race->slip;
            s.out->finished = true;
        }
    }

private:
    void setUp() {
        RunState& s = *state;
        const RaceRecording& r = *s.replay;
        host::Host& h = host();
        Car* player = s.player.get();
        Car* opponent = s.opponent.get();
        s.race.emplace(r.distance, player, opponent, r.opponentTolerance, nullptr);
        s.race->proStart = r.proStart;
        s.race->opponentReaction = r.opponentReaction;
        s.countdown.emplace(nullptr, &*s.race);
        s.race->Prepare();
        s.countdown->Begin();
        h.createObject("SampleRecorder").addComponent<SampleRecorder>().state = state;
        s.out->ran = true;
        const ShiftLight::RpmWindow w = ShiftLight::greenWindow(player->bestRPM);
        s.out->greenLow = w.low;
        s.out->greenHigh = w.high;
        s.out->opponentShiftRpm = std::int64_t(opponent->bestRPM) + 700 - r.opponentTolerance;
    }

    Car* place(const RacerRecord& who, host::Vec3 at) {
        host::Host& h = host();
        host::GameObject* t = h.loadTemplate(who.car);
        Car* car = t ? h.instantiate(*t, at, host::Quat::identity()).getComponent<Car>() : nullptr;
        if (!car) {
            state->out->problem = "no car template named '" + who.car + "'";
            return nullptr;
        }
        who.levels.applyTo(*car);
        return car;
    }
};

} // namespace

ReplayRun ReplayRun::Of(const RaceRecording& replay, bool keepSamples) {
    ReplayRun run;
    HeadlessHost headless(replay.fixedStep);
    host::Host& h = headless.get();
    h.random().restoreState(replay.seed);
    auto state = std::make_shared<RunState>();
    state->replay = &replay;
    state->keepSamples = keepSamples;
    state->out = &run;
    if (replay.ghost) {
        GhostTrack track = GhostTrack::Of(*replay.ghost);
        if (track.samples.empty()) {
            run.problem = "its ghost could not be re-run";
            return run;
        }
        state->ghost = std::move(track);
    }
    // The race asks for the results when it is over; here that ends the run.
    h.registerScreen("RaceResults", [](host::Host&) {});
    h.registerScreen("ReplayRace", [state](host::Host& hh) {
        hh.createObject("ReplayRace").addComponent<ReplayRace>().state = state;
    });
    if (replay.setUpInStep && replay.startStep >= 1) {
        // The step before the set-up's: its own step (with the set-up before its hooks)
        // sets the clock to where the recorded one stood.
        const std::int64_t before = replay.startStep - 1;
        // There the clock is the step's: a file that says otherwise is not that race.
        if (replay.startClock != static_cast<float>(static_cast<double>(replay.startStep) *
                                                    static_cast<double>(replay.fixedStep))) {
            run.problem = "its start clock is not its set-up step's";
            return run;
        }
        h.time().resumeAt(
            before, static_cast<float>(static_cast<double>(before) * static_cast<double>(replay.fixedStep)));
        h.loadScreen("ReplayRace");
        if (state->player) h.stepOnce();
    } else {
        h.time().resumeAt(replay.startStep, replay.startClock);
        h.loadScreen("ReplayRace");
    }
    if (!run.ran) {
        if (run.problem.empty()) run.problem = "the race could not be set up";
        return run;
    }
    if (keepSamples) {
        run.player.reserve(static_cast<std::size_t>(replay.outcome.steps) + 1);
        run.opponent.reserve(static_cast<std::size_t>(replay.outcome.steps) + 1);
    }
    // A faithful replay ends on its recorded step; a tampered one is given room to end
    // elsewhere (every car crosses the line in the end), within a bound.
    const std::int64_t limit = replay.outcome.steps * 4 + 100000;
    for (std::int64_t i = 0; i < limit && !run.finished; ++i) h.stepOnce();
    // The race's own objects go with the host, after the state that points at them.
    state->race.reset();
    state->countdown.reset();
    return run;
}
