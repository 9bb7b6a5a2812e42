// Cost of the charts' predictions and the replays: one 1/4-mile prediction (the dyno
// shows two, the gearing chart three) side by side with dragsim's own run of the same
// car (the baseline: the same model through the tool's host), a car model read for the
// charts, and a whole replay re-run with and without its per-step samples. Goal: each
// prediction under 5 ms, so a chart's redraw shows no hitch.
#include <benchmark/benchmark.h>

#include "PhysicsRun.h"
#include "content/CarTemplates.h"
#include "replay/ChartSeries.h"
#include "replay/HeadlessHost.h"
#include "replay/Prediction.h"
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

} // namespace
