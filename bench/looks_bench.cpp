// Cost of making the cars' looks in code at start-up: one body with its details (the
// largest, the Gran Torino), and the ten wheel designs. Each car's look is built once,
// the first time a screen shows it.
#include <benchmark/benchmark.h>

#include "content/CarBody.h"
#include "content/CarLooks.h"

static void BM_CarBody(benchmark::State& state) {
    const content::CarShape& shape = content::carShape("Ford_gran_torino_1974");
    size_t triangles = 0;
    for (auto _ : state) {
        content::CarBody body(shape, 0.335f);
        content::CarLook look = body.build();
        triangles = look.body->indices.size() / 3;
        benchmark::DoNotOptimize(look.body.get());
    }
    state.counters["body_triangles"] = double(triangles);
}
BENCHMARK(BM_CarBody)->Unit(benchmark::kMillisecond);

static void BM_EveryCarBody(benchmark::State& state) {
    for (auto _ : state)
        for (const char* m : content::kLookModels) {
            content::CarBody body(content::carShape(m), content::lookWheelRadius(m));
            benchmark::DoNotOptimize(body.build().body.get());
        }
}
BENCHMARK(BM_EveryCarBody)->Unit(benchmark::kMillisecond);

// At race detail, as the first screen makes them (its player's car and the story cards'
// pictures).
static void BM_EveryCarBodyRace(benchmark::State& state) {
    for (auto _ : state)
        for (const char* m : content::kLookModels) {
            content::CarBody body(content::carShape(m), content::lookWheelRadius(m),
                                  content::LookDetail::Race);
            benchmark::DoNotOptimize(body.build().body.get());
        }
}
BENCHMARK(BM_EveryCarBodyRace)->Unit(benchmark::kMillisecond);
