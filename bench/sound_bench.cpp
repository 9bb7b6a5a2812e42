// What the sound costs while it plays: one engine voice for one 60 Hz frame (735
// samples at 44.1 kHz, what the backend renders per car per frame), for the lightest
// and the busiest voices; and the music made whole, against its 3 ms steps.
#include <benchmark/benchmark.h>

#include <vector>

#include "sound/EngineSynth.h"
#include "sound/Music.h"

namespace {

void engineFrame(benchmark::State& state, sound::EngineLayout layout, sound::Aspiration aspiration) {
    sound::EngineInput in;
    in.voice = sound::EngineVoice::of(layout, aspiration, 5.0f);
    in.rpm = 6000;
    in.maxRpm = 7000;
    in.throttle = in.load = in.boost = 1.0f;
    sound::EngineSynth synth(in.voice, 44100);
    std::vector<float> out(735);
    for (auto _ : state) {
        synth.render(in, out.data(), int(out.size()));
        benchmark::DoNotOptimize(out.data());
    }
}

} // namespace

static void BM_EngineFrameI4(benchmark::State& state) {
    engineFrame(state, sound::EngineLayout::I4, sound::Aspiration::Atmospheric);
}
BENCHMARK(BM_EngineFrameI4);

static void BM_EngineFrameW16TwinTurbo(benchmark::State& state) {
    engineFrame(state, sound::EngineLayout::W16, sound::Aspiration::TwinTurbo);
}
BENCHMARK(BM_EngineFrameW16TwinTurbo);

static void BM_MusicWhole(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sound::musicJob().finish());
}
BENCHMARK(BM_MusicWhole)->Unit(benchmark::kMillisecond);
