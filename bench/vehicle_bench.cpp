// Cost of the car physics: one Car fixed step, and a whole 402 m run of the stock car
// as dragsim does it (host step with the car's fixed step and frame).
#include <benchmark/benchmark.h>

#include <optional>

#include "CarStepFloor.h"
#include "PhysicsRun.h"
#include "content/CarTemplates.h"
#include "host/Host.h"
#include "vehicle/Car.h"

namespace {
struct StockCar {
    host::Host h;
    Car* car = nullptr;
    StockCar() {
        h.time().setFixedDeltaTime(0.02f);
        h.registerScreen("Strip", [](host::Host&) {});
        h.loadScreen("Strip");
        car = &content::buildCar(h, h.createObject("Car"), "default", 0.3f);
        h.stepOnce(); // prepares
    }
};
} // namespace

// The car's own motion step, as the host calls it, cycling through a launch, the shift
// and the run to the line so that every branch is in the mix.
static void BM_CarFixedStep(benchmark::State& state) {
    std::optional<StockCar> s(std::in_place);
    std::int64_t steps = 0;
    for (auto _ : state) {
        Car& car = *s->car;
        car.SetControlsThrottle(1.0);
        car.SetControlsShiftUp(car.GetCurrentRPM() > 5400 ? 1.0 : 0.0);
        car.SetControlsShiftDown(0.0);
        car.onFixedStep();
        benchmark::DoNotOptimize(car.GetCurrentDistance());
        if (++steps == 900) {
            state.PauseTiming();
            s.reset();
            s.emplace();
            steps = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CarFixedStep);

// Its floor: the same arithmetic on plain locals, through the same 900-step cycles.
static void BM_CarFixedStepFloor(benchmark::State& state) {
    CarStepFloor car;
    std::int64_t steps = 0;
    for (auto _ : state) {
        car.step(1.0, car.shownRpm > 5400);
        benchmark::DoNotOptimize(car.distance);
        if (++steps == 900) {
            car = CarStepFloor();
            steps = 0;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CarFixedStepFloor);

// A whole quarter mile of the stock car in a headless host, shifting at 5400 RPM.
static void BM_PhysicsRun402(benchmark::State& state) {
    dragsim::Args args;
    std::int64_t steps = 0;
    for (auto _ : state) {
        auto h = dragsim::makeHost(args.dt);
        Car* car = dragsim::placeCar(*h, "default", args.levels);
        dragsim::PhysicsResult slip = dragsim::runPhysics(*h, *car, args, nullptr);
        benchmark::DoNotOptimize(slip.time);
        steps = slip.steps;
    }
    state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_PhysicsRun402)->Unit(benchmark::kMicrosecond);
