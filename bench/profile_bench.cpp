// The profile: the text form of a well-used profile both ways, a durable save of it,
// and the upgrade shop's per-frame reads and writes on the in-memory store.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "host/ProfileStore.h"
#include "profile/ProfileCodec.h"
#include "profile/ProfileKeys.h"
#include "vehicle/CarLevels.h"

#if __has_include("file/FileProfileStore.h") && defined(DRAGRACE_BENCH_PROFILE_FILE)
#include "file/FileProfileStore.h"
#define HAVE_FILE_STORE 1
#endif

namespace {

/// Every per-car key of every model, plus the global ones: about 170 values.
host::MemoryProfileStore fullProfile() {
    host::MemoryProfileStore s;
    for (int car = -1; car <= 17; ++car) {
        for (const TuningSlot& slot : kTuningSlots)
            s.writeInt(ProfileKeys::perCar(slot.levelKey, car), car & 3);
        for (auto name : {ProfileKeys::carColor, ProfileKeys::carWheel})
            s.writeInt(ProfileKeys::perCar(name, car), car & 3);
    }
    s.writeInt(ProfileKeys::money, 123456);
    s.writeFloat(ProfileKeys::playerCarLevel, 2.9375f);
    s.writeFloat(ProfileKeys::playerTimeQuarterMile, 12.3456789f);
    s.writeFloat(ProfileKeys::oldPlayerTimeHalfMile, 1000.0f);
    return s;
}

void ProfileEncode(benchmark::State& state) {
    auto s = fullProfile();
    for (auto _ : state) benchmark::DoNotOptimize(ProfileCodec::encode(s.values()));
}
BENCHMARK(ProfileEncode);

void ProfileDecode(benchmark::State& state) {
    const std::string text = ProfileCodec::encode(fullProfile().values());
    host::MemoryProfileStore::Map out;
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(ProfileCodec::decode(text, out, error));
}
BENCHMARK(ProfileDecode);

void UpgradeShopFrame(benchmark::State& state) {
    auto s = fullProfile();
    s.writeInt(ProfileKeys::carNumber, 12);
    for (auto _ : state) {
        std::int64_t sum = s.readInt(ProfileKeys::money);
        sum += CarLevels::read(s, 12, ProfileKeys::kShowroomGearsDefault).upgradeSteps();
        s.writeFloat(ProfileKeys::playerCarLevel, 4.0f + float(sum & 1) * 0.0f);
        s.writeFloat(ProfileKeys::playerCarLevelFloored, 4.0f);
        benchmark::DoNotOptimize(s.takeChanged());
    }
}
BENCHMARK(UpgradeShopFrame);

#ifdef HAVE_FILE_STORE
/// A full profile in a store on a temporary file, written once.
struct BenchStore {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("dragrace-bench-profile-" + std::to_string(::getpid()) + ".json"))
                           .string();
    std::unique_ptr<FileProfileStore> store = std::make_unique<FileProfileStore>(path);
    BenchStore() {
        const host::MemoryProfileStore full = fullProfile();
        for (const auto& [k, v] : full.values()) store->writeInt(k, v.i);
        store->flush();
    }
    ~BenchStore() {
        store.reset();
        std::filesystem::remove(path);
        std::filesystem::remove(path + ".lock");
    }
};

// One durable save done where it is asked for: encode, write, fsync, rename, fsync of
// the folder. This is what every frame with a change cost the main thread when saves
// were made there; the writer thread does it now.
void ProfileDurableSave(benchmark::State& state) {
    BenchStore b;
    int i = 0;
    for (auto _ : state) {
        b.store->writeInt(ProfileKeys::money, ++i);
        b.store->flush();
    }
}
BENCHMARK(ProfileDurableSave)->Unit(benchmark::kMillisecond);

// What a frame that saves costs the main thread now: the snapshot handed to the writer.
void ProfileFrameThatSaves(benchmark::State& state) {
    BenchStore b;
    int i = 0;
    host::ProfileFrame frame;
    for (auto _ : state) {
        b.store->writeInt(ProfileKeys::money, ++i);
        frame.realSeconds += 1.0; // a second on: every frame is due
        b.store->endFrame(frame);
    }
}
BENCHMARK(ProfileFrameThatSaves)->Unit(benchmark::kMicrosecond);
#endif

} // namespace
