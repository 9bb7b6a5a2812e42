// Cost of the charts' predictions and the replays: one 1/4-mile prediction (the dyno
// shows two, the gearing chart three) side by side with dragsim's own run of the same
// car (the baseline: the same model through the tool's host), a car model read for the
// charts, a whole replay re-run with and without its per-step samples, and a full
// replays file (10 races and 6 bests) written and read. Goal: each prediction under
// 5 ms, so a chart's redraw shows no hitch.
#include <benchmark/benchmark.h>

#include "PhysicsRun.h"
#include "content/CarTemplates.h"
#include "replay/ChartSeries.h"
#include "replay/HeadlessHost.h"
#include "replay/Prediction.h"
#include "replay/ReplayLibrary.h"
#include "replay/ReplayRun.h"
#include "vehicle/Car.h"

namespace {

const char* const kCars[] = {"Ford_gran_torino_1974", "BMW_E30", "Ferrari_458_Italia", "Bugatti_Chiron"};

void predict(benchmark::State& state) {
    HeadlessHost::registerTemplates = &content::registerCarTemplates;
    const char* car = kCars[state.range(0)];
    CarLevels levels;
    levels.engineLevel = 3;
    for (auto _ : state) benchmark::DoNotOptimize(Prediction::Of(car, levels).time);
    state.SetLabel(car);
}
BENCHMARK(predict)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void dragsimBaseline(benchmark::State& state) {
    const char* car = kCars[state.range(0)];
    dragsim::Args args;
    args.car = car;
    args.levels.engineLevel = 3;
    args.shiftRpm = Prediction::Of(car, args.levels).shiftRpm;
    for (auto _ : state) {
        std::unique_ptr<host::Host> h = dragsim::makeHost(args.dt);
        Car* c = dragsim::placeCar(*h, args.car, args.levels);
        benchmark::DoNotOptimize(dragsim::runPhysics(*h, *c, args, nullptr).time);
    }
    state.SetLabel(car);
}
BENCHMARK(dragsimBaseline)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void carModel(benchmark::State& state) {
    HeadlessHost::registerTemplates = &content::registerCarTemplates;
    for (auto _ : state) benchmark::DoNotOptimize(CarModel::Of("Ferrari_458_Italia").wheelRadius);
}
BENCHMARK(carModel)->Unit(benchmark::kMillisecond);

void replayRun(benchmark::State& state) {
    HeadlessHost::registerTemplates = &content::registerCarTemplates;
    RaceRecording r;
    r.player.car = "BMW_E30";
    r.opponent.car = "Nissan_GTR_R32";
    r.opponentTolerance = 30;
    r.outcome.steps = 1;
    // Without inputs the player never launches past first gear's limit: a full-length race.
    const bool samples = state.range(0) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(ReplayRun::Of(r, samples).finished);
    state.SetLabel(samples ? "with samples" : "outcome only");
}
BENCHMARK(replayRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// A full replays file's races: 10 recent and 6 bests, each with the events and odd
/// figures of a played race.
ReplayLibrary fullLibrary() {
    const char* const cars[] = {"BMW_E30",        "Nissan_GTR_R32",        "Ferrari_458_Italia",
                                "Bugatti_Chiron", "Ford_gran_torino_1974", "Nissan_GTR_R34"};
    ReplayLibrary lib;
    for (int i = 0; i < 16; ++i) {
        RaceRecording r;
        r.complete = true;
        r.player.car = cars[i % 6];
        r.opponent.car = "Nissan_GTR_R32";
        r.distance = i % 2 ? 402.336 : 804.672;
        r.startStep = 900 + i;
        r.startClock = 18.24f + float(i) * 0.37f;
        r.seed = 0x9e3779b97f4a7c15ull * static_cast<unsigned>(i + 1);
        r.opponentReaction = 0.1 + 0.01 * i;
        r.outcome.steps = 700 + 13 * i;
        r.outcome.playerTime = 12.0f + float(i) / 7.0f;
        r.outcome.opponentTime = 12.5f + float(i) / 9.0f;
        r.outcome.time100 = 4.9f + float(i) / 11.0f;
        r.outcome.opponentTime100 = 5.1f;
        r.outcome.player = {402.7 + i / 3.0, 48.123456789 + i, 6789, 173, 5, 1.0};
        r.outcome.opponent = {399.1 + i / 7.0, 46.0 + i / 3.0, 6500, 165, 5, 0.75};
        r.outcome.playerEt = 11.9 + i / 13.0;
        r.outcome.playerTrap = 47.9 + i / 17.0;
        r.outcome.margin = 0.31 + i / 19.0;
        r.inputs.push_back({r.startStep + 40, RaceInput::Kind::PressGas, false, 19.04 + i / 3.0});
        for (int k = 0; k < 12; ++k) {
            r.inputs.push_back({r.startStep + 100 + 50 * k, RaceInput::Kind::PressShiftUp, k % 3 == 0, 0.0});
            r.inputs.push_back({r.startStep + 104 + 50 * k, RaceInput::Kind::ReleaseShiftUp, false, 0.0});
        }
        (i < 10 ? lib.recent : lib.bests).push_back(r);
    }
    return lib;
}

void replaysFileEncode(benchmark::State& state) {
    const ReplayLibrary lib = fullLibrary();
    for (auto _ : state) benchmark::DoNotOptimize(lib.Encode());
}
BENCHMARK(replaysFileEncode)->Unit(benchmark::kMicrosecond);

void replaysFileDecode(benchmark::State& state) {
    const std::string text = fullLibrary().Encode();
    for (auto _ : state) {
        ReplayLibrary lib;
        std::string error;
        benchmark::DoNotOptimize(ReplayLibrary::Decode(text, lib, error));
    }
    state.SetLabel(std::to_string(text.size()) + " bytes");
}
BENCHMARK(replaysFileDecode)->Unit(benchmark::kMicrosecond);

} // namespace
