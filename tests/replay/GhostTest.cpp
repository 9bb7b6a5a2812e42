// The ghost of a time trial follows the recorded best run exactly, step for step from
// the countdown's end; the replays kept are the last ten and each car's best run.
#include <gtest/gtest.h>

#include <vector>

#include "RecordedRaces.h"
#include "replay/ReplayLibrary.h"
#include "replay/ReplayRun.h"

namespace {

/// Both cars' distances after every step of a race screen, and when its countdown ended.
struct Trace {
    std::vector<double> player, opponent;
    std::int64_t green = -1;
};

class StepProbe : public host::ComponentOf<StepProbe> {
public:
    Trace* trace = nullptr;
    void onFixedStep() override {
        RaceLevel* level = host().componentsOf<RaceLevel>().front();
        Car* p = level->playerCar.get();
        Car* o = level->opponentCar.get();
        if (!p || !o || !level->countdown) return;
        if (trace->green < 0 && level->countdown->finished) trace->green = std::int64_t(trace->player.size());
        trace->player.push_back(p->GetCurrentDistance());
        trace->opponent.push_back(o->GetCurrentDistance());
    }
};

/// Drives like driveRace with a probe made after the cars (it sees them after they moved).
RaceRecording driveTraced(RaceScreenFixture& f, const DrivenRace& race, Trace& trace) {
    f.h.registerScreen("CasualRaceTraced", [&trace](host::Host& h) {
        content::buildCasualRace(h);
        struct Later : host::ComponentOf<Later> {
            Trace* t = nullptr;
            void onCreate() override { host().createObject("StepProbe").addComponent<StepProbe>().trace = t; }
        };
        h.createObject("Later").addComponent<Later>().t = &trace;
    });
    DrivenRace traced = race;
    traced.screen = "CasualRaceTraced";
    return driveRace(f, traced);
}

TEST(Ghost, FollowsTheRecordedBestRunExactly) {
    RaceScreenFixture f;
    Trace best;
    const RaceRecording run =
        driveTraced(f, {"best", "CasualRace", 3, 1, 402.0, 6000, 1.0 / 60.0, true, false}, best);
    ASSERT_TRUE(run.complete);
    ASSERT_GE(best.green, 0);

    RaceRecording::timeTrialGhost = std::make_shared<const RaceRecording>(run);
    Trace trial;
    // Another frame rate, shifting by the light: the ghost does not care.
    const RaceRecording raced =
        driveTraced(f, {"trial", "CasualRace", 3, 1, 402.0, 5500, 1.0 / 45.0, false, false}, trial);
    RaceRecording::timeTrialGhost.reset();
    ASSERT_TRUE(raced.complete);
    EXPECT_EQ(raced.kind, RaceRecording::kTimeTrial);
    ASSERT_GE(trial.green, 0);
    // Step k after each race's green: the ghost stands exactly where the best run's car did.
    std::size_t compared = 0;
    for (std::size_t k = 0; best.green + std::int64_t(k) < std::int64_t(best.player.size()) &&
                            trial.green + std::int64_t(k) < std::int64_t(trial.opponent.size());
         ++k, ++compared)
        ASSERT_EQ(trial.opponent[std::size_t(trial.green) + k], best.player[std::size_t(best.green) + k])
            << k;
    EXPECT_GT(compared, 600u);
    // Before the green it waits on the line.
    EXPECT_EQ(trial.opponent.front(), 0.0);
    // And the time trial re-runs to itself, ghost and all.
    const ReplayRun again = ReplayRun::Of(raced);
    EXPECT_TRUE(again.Reproduces(raced)) << again.problem;
}

RaceRecording timed(const char* car, double distance, float time, bool redLight = false) {
    RaceRecording r;
    r.complete = true;
    r.player.car = car;
    r.opponent.car = "BMW_E30";
    r.distance = distance;
    r.outcome.steps = 100;
    r.outcome.playerTime = time;
    r.outcome.playerEt = time - 0.1;
    r.outcome.redLight = redLight;
    return r;
}

TEST(ReplayLibrary, KeepsTheLastTenAndEachCarsBestRun) {
    ReplayLibrary lib;
    EXPECT_TRUE(lib.Add(timed("BMW_E30", 402.0, 15.0f)));
    EXPECT_FALSE(lib.Add(timed("BMW_E30", 402.0, 15.0f)));       // equal is no new best
    EXPECT_TRUE(lib.Add(timed("BMW_E30", 804.0, 25.0f)));        // another distance
    EXPECT_TRUE(lib.Add(timed("Nissan_GTR_R32", 402.0, 14.0f))); // another car
    EXPECT_FALSE(lib.Add(timed("BMW_E30", 402.0, 12.0f, true))); // a red light never
    EXPECT_TRUE(lib.Add(timed("BMW_E30", 402.0, 14.5f)));
    ASSERT_NE(lib.BestFor("BMW_E30", 402.0), nullptr);
    EXPECT_EQ(lib.BestFor("BMW_E30", 402.0)->outcome.playerTime, 14.5f);
    EXPECT_EQ(lib.bests.size(), 3u);
    for (int i = 0; i < 12; ++i) lib.Add(timed("BMW_E30", 402.0, 20.0f + float(i)));
    ASSERT_EQ(lib.recent.size(), ReplayLibrary::kRecent);
    EXPECT_EQ(lib.recent.back().outcome.playerTime, 31.0f);
    EXPECT_EQ(lib.BestFor("BMW_E30", 402.0)->outcome.playerTime, 14.5f);

    // Written and read back whole; a damaged file is set aside and nothing is kept of it.
    ReplayLibrary read;
    std::string error;
    ASSERT_TRUE(ReplayLibrary::Decode(lib.Encode(), read, error)) << error;
    EXPECT_EQ(read.Encode(), lib.Encode());
    host::Host h;
    host::MemoryTextStore store;
    lib.Save(store);
    EXPECT_EQ(ReplayLibrary::Load(h, store).bests.size(), 3u);
    store.text.resize(store.text.size() - 40);
    EXPECT_TRUE(ReplayLibrary::Load(h, store).bests.empty());
    EXPECT_TRUE(store.text.empty());
    EXPECT_FALSE(ReplayLibrary::Decode(
        "{\"format\":\"dragrace-replays\",\"version\":2,\"recent\":[],\"bests\":[]}", read, error));
    EXPECT_NE(error.find("newer"), std::string::npos);
}

} // namespace
