// Cost of the casual race screen: one fixed step plus one frame with every component
// of the screen running (both cars, the race, the countdown, the cluster, the needle,
// the camera shake), and a whole headless 804 m race from the screen's load to the
// request for "RaceResults". Goals on a desktop: under 20 us per step-and-frame and
// under 5 ms per whole race.
#include <benchmark/benchmark.h>

#include "content/CarTemplates.h"
#include "content/RaceScreens.h"
#include "content/ResultsScreen.h"
#include "host/Host.h"
#include "menus/LevelMenu.h"
#include "race/RaceLevel.h"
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

static void BM_CasualRaceStepAndFrame(benchmark::State& state) {
    host::Host h;
    setUp(h);
    LevelMenu::length = 804.0;
    auto start = [&] {
        h.loadScreen("CasualRace");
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
BENCHMARK(BM_CasualRaceStepAndFrame);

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
