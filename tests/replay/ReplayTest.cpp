// Replays: a race recorded through the game's own screens, written, read and re-run
// on the game's Race and Car, ends exactly as it did; a tampered one is refused or
// found not to reproduce.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RecordedRaces.h"
#include "replay/ReplayCodec.h"
#include "replay/ReplayRun.h"

namespace {

// The tamper test drives row 0 and then patches literal pieces of its file, such as the car name
// "BMW_E30" and a levels list starting with 2, so a new car or setup in that row can break that
// test too. Rows that stop early leave the remaining fields at their defaults.
const DrivenRace kRaces[] = {
    // name               screen        car diff length shift  frame      rev    down
    {"casual_easy_60fps", "CasualRace", 3, 1, 402.0, 5600, 1.0 / 60.0, false, false},
    {"casual_hard_half", "CasualRace", 12, 3, 804.0, 7900, 1.0 / 60.0, true, false},
    {"casual_30fps_down", "CasualRace", 6, 2, 402.0, 6500, 1.0 / 30.0, true, true},
    {"story_half_odd_frames", "StoryRace", 3, 1, 804.0, 5200, 0.0137, false, false},
    {"casual_pro_start", "CasualRace", 3, 3, 402.0, 5800, 1.0 / 60.0, false, false, true},
    {"first_start_no_car", "CasualRace", -1, 1, 402.0, 5000, 1.0 / 60.0, true, false, false, true},
    {"gas_from_the_first_frames", "CasualRace", 6, 2, 402.0, 6500, 1.0 / 30.0, true, true, false, false, 3},
    {"story_gas_from_the_first_frames", "StoryRace", 3, 1, 402.0, 5200, 1.0 / 60.0, true, false, false, false,
     2},
};

class RecordedRace : public ::testing::TestWithParam<DrivenRace> {};

// The re-run starts from the decoded recording, not from the one in memory, so a value that loses
// precision in the text shows up as a difference in the drive. The comparisons are exact, with no
// tolerance.
TEST_P(RecordedRace, RoundTripsAndReRunsBitForBit) {
    RaceScreenFixture f;
    LiveSamples live;
    const RaceRecording recorded = driveRace(f, GetParam(), &live);
    ASSERT_TRUE(recorded.complete);
    EXPECT_GT(recorded.inputs.size(), 2u);
    EXPECT_EQ(recorded.proStart, GetParam().proStart);
    EXPECT_EQ(recorded.outcome.playerReaction.has_value(), GetParam().proStart);
    EXPECT_TRUE(recorded.outcome.playerEt.has_value());
    // What the race left for the results screen is what the recording says.
    EXPECT_EQ(recorded.outcome.playerTime, Race::playerTime);
    EXPECT_EQ(recorded.outcome.opponentTime, Race::opponentTime);
    EXPECT_EQ(recorded.outcome.playerWon, Race::playerWon);
    EXPECT_EQ(recorded.outcome.time100, Race::time100);
    // A copy taken before the re-run, because CrossScreen::race is shared state that the last
    // checks compare against it.
    const CrossScreen::RaceResults before = CrossScreen::race;

    const std::string text = ReplayCodec::encode(recorded);
    RaceRecording read;
    std::string error;
    ASSERT_TRUE(ReplayCodec::decode(text, read, error)) << error;
    // Encoding the decoded recording must give the same text, which catches a written field that
    // decoding drops or rounds.
    EXPECT_EQ(ReplayCodec::encode(read), text);
    EXPECT_EQ(read.outcome, recorded.outcome);

    const ReplayRun run = ReplayRun::Of(read, true);
    ASSERT_TRUE(run.ran) << run.problem;
    // Step for step: the player's car after every frame of the drive is the re-run's
    // car after the same step (sample k follows step k + 1 from the set-up).
    for (const auto& [count, shown] : live) {
        // With startStep 100, the frame at count 101 gives k = 0, the first sample. Count 100
        // gives -1 and is skipped, as it comes before the first re-run step.
        const std::int64_t k = count - recorded.startStep - 1;
        if (k < 0) continue;
        // Stops the test before the index below can pass the end, as it would if the re-run
        // finished early.
        ASSERT_LT(k, static_cast<std::int64_t>(run.player.size()));
        const CarSample& again = run.player[static_cast<std::size_t>(k)];
        // Being fatal, this ends the test at the first step that differs, and the message then
        // names where the two drives part.
        ASSERT_TRUE(again.distance == shown.distance && again.speed == shown.speed &&
                    again.rpm == shown.rpm && again.gear == shown.gear && again.throttle == shown.throttle)
            << "step " << count << ": " << shown.distance << " m, gear " << shown.gear << " against "
            << again.distance << " m, gear " << again.gear;
    }
    EXPECT_TRUE(run.Reproduces(recorded));
    EXPECT_EQ(run.outcome.steps, recorded.outcome.steps);
    EXPECT_EQ(run.outcome.player.distance, recorded.outcome.player.distance);
    EXPECT_EQ(run.outcome.opponent.speed, recorded.outcome.opponent.speed);
    EXPECT_EQ(run.player.size(), static_cast<std::size_t>(recorded.outcome.steps));
    // The re-run left the screen's results alone.
    EXPECT_EQ(CrossScreen::race.playerTime, before.playerTime);
    EXPECT_EQ(CrossScreen::race.perfectShifts, before.perfectShifts);
}

// GoogleTest needs these names to be unique and made of letters, digits and underscores, so the
// names in kRaces must keep to that.
INSTANTIATE_TEST_SUITE_P(Replay, RecordedRace, ::testing::ValuesIn(kRaces),
                         [](const ::testing::TestParamInfo<DrivenRace>& p) {
                             return std::string(p.param.name);
                         });

// Each case sets one of the two functions and leaves the other empty. A change goes through the
// encoder, while an edit alters the text after encoding.
struct Tamper {
    const char* name;
    std::function<void(RaceRecording&)> change; ///< on the recording, or
    std::function<void(std::string&)> edit;     ///< on its file text
    bool refused;                               ///< refused on read (else: read, but does not reproduce)
};

TEST(Replay, TamperedReplaysAreRefusedOrDoNotReproduce) {
    RaceScreenFixture f;
    const RaceRecording recorded = driveRace(f, kRaces[0]);
    ASSERT_TRUE(recorded.complete);
    // The first shift up of the race (the countdown's presses change nothing).
    static std::size_t shift = 0;
    // The variable is static so that the lambdas below can use it without a capture. Its
    // initialiser runs once per process, so a repeated run needs this reset.
    shift = 0;
    // With startStep 100, a press at step 349 is passed over and one at 350 is taken. If none
    // qualifies, shift ends at the size of the list and the assertion below fails.
    while (shift < recorded.inputs.size() && (recorded.inputs[shift].kind != RaceInput::Kind::PressShiftUp ||
                                              recorded.inputs[shift].step < recorded.startStep + 250))
        ++shift;
    ASSERT_LT(shift + 1, recorded.inputs.size());
    // The searched strings must match the encoder's spelling exactly, spaces included: when find
    // returns npos, replace throws std::out_of_range.
    const Tamper cases[] = {
        {"shift one step later",
         [](RaceRecording& r) {
             // Later inputs move along with the shift. Moving it alone could put it behind another
             // input of the same step, and a file with inputs out of order is refused.
             for (std::size_t i = shift; i < r.inputs.size(); ++i) r.inputs[i].step += 1;
         },
         nullptr, false},
        {"shift dropped", [](RaceRecording& r) { r.inputs.erase(r.inputs.begin() + long(shift)); }, nullptr,
         false},
        {"engine level raised", [](RaceRecording& r) { r.player.levels.engineLevel += 1; }, nullptr, false},
        {"opponent tolerance", [](RaceRecording& r) { r.opponentTolerance -= 20; }, nullptr, false},
        {"start clock", [](RaceRecording& r) { r.startClock += 0.5f; }, nullptr, false},
        {"faster time claimed", [](RaceRecording& r) { r.outcome.playerTime -= 0.02f; }, nullptr, false},
        {"truncated", nullptr, [](std::string& t) { t.resize(t.size() / 2); }, true},
        {"newer version", nullptr,
         [](std::string& t) { t.replace(t.find("\"version\": 1"), 12, "\"version\": 2"); }, true},
        {"version 0", nullptr,
         [](std::string& t) { t.replace(t.find("\"version\": 1"), 12, "\"version\": 0"); }, true},
        {"not a replay", nullptr,
         [](std::string& t) { t.replace(t.find("dragrace-replay"), 15, "dragrace-profile"); }, true},
        {"level out of range", nullptr,
         [](std::string& t) { t.replace(t.find("\"levels\":[2"), 11, "\"levels\":[9"); }, true},
        {"a key twice", nullptr, [](std::string& t) { t.insert(1, "\"kind\":\"story\","); }, true},
        {"car name with a path", nullptr,
         [](std::string& t) { t.replace(t.find("\"BMW_E30\""), 9, "\"../x\""); }, true},
        {"inputs out of order", [](RaceRecording& r) { std::swap(r.inputs[1], r.inputs[3]); }, nullptr, true},
        {"no result", nullptr, [](std::string& t) { t.replace(t.find("\"result\""), 8, "\"risult\""); },
         true},
    };
    for (const Tamper& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so tampering does not add up.
        RaceRecording changed = recorded;
        if (c.change) c.change(changed);
        std::string text = ReplayCodec::encode(changed);
        if (c.edit) c.edit(text);
        RaceRecording read = recorded;
        // A marker that shows whether a refused decode wrote to its output.
        read.kind = "untouched";
        std::string error;
        const bool ok = ReplayCodec::decode(text, read, error);
        if (c.refused) {
            EXPECT_FALSE(ok);
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(read.kind, "untouched"); // nothing else changes
            continue;
        }
        ASSERT_TRUE(ok) << error;
        // The run is held against the outcome the file itself claims. Taking 0.02 off playerTime
        // leaves the drive as it was, so the claim no longer matches; raising the engine level
        // alters the drive while the claim stays.
        EXPECT_FALSE(ReplayRun::Of(read).Reproduces(read));
    }
}

TEST(Replay, AReplayOfAnUnknownCarCannotRun) {
    RaceRecording r;
    r.player.car = "Ford_Focus";
    r.opponent.car = "BMW_E30";
    r.outcome.steps = 10;
    // No RaceScreenFixture is built here, so the test sets this hook itself.
    HeadlessHost::registerTemplates = &content::registerCarTemplates;
    const ReplayRun run = ReplayRun::Of(r);
    EXPECT_FALSE(run.ran);
    // The message must name the car, so a run that fails for another reason does not pass.
    EXPECT_NE(run.problem.find("Ford_Focus"), std::string::npos);
}

} // namespace
