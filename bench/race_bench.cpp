// Cost of the casual race screen: one fixed step plus one frame with every component
// of the screen running (both cars, the race, the countdown, the cluster, the needle,
// the camera shake), and a whole headless 804 m race from the screen's load to the
// request for "RaceResults", beside its floor (the physics arithmetic alone). Goals on
// a desktop: under 20 us per step-and-frame and under 1.5 ms per whole race.
#include <benchmark/benchmark.h>

#include "CarStepFloor.h"

#include "content/CarTemplates.h"
#include "content/RaceScreens.h"
#include "content/ResultsScreen.h"
#include "host/Host.h"
#include "menus/LevelMenu.h"
#include "race/RaceLevel.h"
#include "race/RaceSlip.h"
#include "race/StartTree.h"
#include "race/TimingBoard.h"
#include "vehicle/Car.h"

namespace {

// The real race and results screens; the map is not part of what is measured.
void setUp(host::Host& h) {
    content::registerCarTemplates(h);
    content::registerRaceScreens(h);
    content::registerResultsScreen(h);
    h.registerScreen("Map", [](host::Host&) {});
    h.profile().writeInt("carNumber", 3);
    h.profile().writeFloat("playerCarLevel", 1.0f);
}

// Shifts up as a player would, above 5200 RPM, through the screen's relays.
void shift(RaceLevel& level) {
    Car* car = RaceLevel::playerCar.get();
    if (!car || !level.race) return;
    if (car->GetCurrentRPM() > 5200)
        level.PlayerPressShiftUp();
    else
        level.PlayerReleaseShiftUp();
}

RaceLevel* raceLevel(host::Host& h) {
    host::GameObject* o = h.find(content::raceNames::raceComponent);
    return o ? o->getComponent<RaceLevel>() : nullptr;
}

} // namespace

// Arguments: whether the race records the time slip, and whether the start tree and the
// timing boards are shown; run side by side, the rows weigh what each adds.
static void BM_CasualRaceStepAndFrame(benchmark::State& state) {
    host::Host h;
    setUp(h);
    LevelMenu::length = 804.0;
    const bool slip = state.range(0) != 0, views = state.range(1) != 0;
    auto start = [&] {
        h.loadScreen("CasualRace");
        if (RaceLevel* level = raceLevel(h); level && level->race) level->race->recordSlip = slip;
        if (!views) {
            for (StartTree* t : h.componentsOf<StartTree>()) t->enabled = false;
            for (TimingBoard* b : h.componentsOf<TimingBoard>()) b->enabled = false;
        }
        for (int i = 0; i < 300; ++i) h.stepOnce(); // past the countdown: both cars drive
    };
    start();
    for (auto _ : state) {
        h.stepOnce();
        if (h.activeScreen() != "CasualRace") {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
    }
    LevelMenu::length = 402.0;
}
BENCHMARK(BM_CasualRaceStepAndFrame)
    ->ArgNames({"slip", "tree_and_boards"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

static void BM_WholeHalfMileRace(benchmark::State& state) {
    host::Host h;
    setUp(h);
    LevelMenu::length = 804.0;
    long steps = 0;
    for (auto _ : state) {
        h.loadScreen("CasualRace");
        RaceLevel* level = raceLevel(h);
        while (h.activeScreen() == "CasualRace") {
            h.stepOnce();
            ++steps;
            if (level) shift(*level);
        }
        benchmark::DoNotOptimize(h.activeScreen());
    }
    state.counters["steps/race"] = benchmark::Counter(double(steps) / double(state.iterations()));
    h.loadScreen("CasualRace");
    h.stepOnce();
    state.counters["components"] = double(h.componentsOf<host::Component>().size());
    state.counters["objects"] = double(h.sceneObjects().size());
    LevelMenu::length = 402.0;
}
BENCHMARK(BM_WholeHalfMileRace)->Unit(benchmark::kMillisecond);

// The whole race's floor: the physics arithmetic alone, two cars from standstill until
// both have covered 804 m, with no host, screen or components.
static void BM_WholeHalfMileRaceFloor(benchmark::State& state) {
    long steps = 0;
    for (auto _ : state) {
        CarStepFloor player, opponent;
        opponent.curveNm = {190, 360, 310, 190};
        while (player.distance < 804.0 || opponent.distance < 804.0) {
            player.step(1.0, player.shownRpm > 5200);
            opponent.step(1.0, opponent.shownRpm > 5300);
            ++steps;
        }
        benchmark::DoNotOptimize(player.distance + opponent.distance);
    }
    state.counters["steps/race"] = benchmark::Counter(double(steps) / double(state.iterations()));
}
BENCHMARK(BM_WholeHalfMileRaceFloor)->Unit(benchmark::kMillisecond);

// What recording the slip costs per fixed step on its own: both cars' states of a whole
// 804 m race fed to a RaceSlip, one step per iteration. Set against the step and frame
// above, it is the slip's share of a race step.
static void BM_RaceSlipRecordPerStep(benchmark::State& state) {
    constexpr int kSteps = 2000;
    RaceSlip slip;
    int k = 0;
    auto begin = [&] {
        slip.Begin(804.0, false);
        slip.greenTime = 4.26;
        slip.player.Launch(4.26, 0.0);
        slip.opponent.Launch(4.26, 0.0);
        k = 0;
    };
    begin();
    for (auto _ : state) {
        const double t = 4.26 + 0.02 * (k + 1);
        const double run = 0.02 * (k + 1);
        slip.Record(t, 2.5 * run * run, 2.4 * run * run); // steady acceleration
        benchmark::DoNotOptimize(slip);
        if (++k == kSteps) begin();
    }
}
BENCHMARK(BM_RaceSlipRecordPerStep);
