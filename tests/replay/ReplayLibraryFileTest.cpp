// A replay reads back bit for bit from its file form, whatever its figures (denormals,
// -0, the largest the file allows, seventeen-digit doubles); so the replays file kept
// between races writes the same bytes and holds the same replays as reading and writing
// the whole file each time, and a damaged file is still set aside whole.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "OlderBuildFiles.h"
#include "host/Host.h"
#include "host/TextStore.h"
#include "replay/ReplayCodec.h"
#include "replay/ReplayLibrary.h"
#include "replay/ReplayLibraryFile.h"

namespace {

// Compares the stored bytes, so -0.0 and 0.0 differ and a NaN matches a NaN of the same bits; with
// == a lost sign of zero would pass unnoticed. It suits types without padding, such as the floats
// and doubles given to it here.
template <class T> bool sameBits(T a, T b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Two empty figures are the same, and an empty one never equals a zero. The has_value test comes
// first, so neither side is dereferenced while empty. Without this overload the template would
// take the optionals and compare their padding too.
bool sameBits(const std::optional<double>& a, const std::optional<double>& b) {
    return a.has_value() == b.has_value() && (!a || sameBits(*a, *b));
}

bool sameSample(const CarSample& a, const CarSample& b) {
    return sameBits(a.distance, b.distance) && sameBits(a.speed, b.speed) && a.rpm == b.rpm &&
           a.kmh == b.kmh && a.gear == b.gear && sameBits(a.throttle, b.throttle);
}

// The levels are reached through the member pointers in kTuningSlots, so a slot added to that
// table is compared with no change here.
bool sameRacer(const RacerRecord& a, const RacerRecord& b) {
    bool levels = true;
    for (const TuningSlot& slot : kTuningSlots)
        levels = levels && a.levels.*slot.level == b.levels.*slot.level;
    return levels && a.car == b.car && a.carNumber == b.carNumber && a.paint == b.paint && a.rims == b.rims;
}

/// Every field the file holds, doubles and floats compared by their bits.
bool sameRecording(const RaceRecording& a, const RaceRecording& b) {
    const RaceOutcome &x = a.outcome, &y = b.outcome;
    bool inputs = a.inputs.size() == b.inputs.size();
    // The flag is also the loop's condition: lists of different length leave it false from the
    // start, so b.inputs is never indexed past its end, and the first difference stops the walk.
    for (std::size_t i = 0; inputs && i < a.inputs.size(); ++i)
        inputs = a.inputs[i].step == b.inputs[i].step && a.inputs[i].kind == b.inputs[i].kind &&
                 a.inputs[i].perfect == b.inputs[i].perfect && sameBits(a.inputs[i].time, b.inputs[i].time);
    // Negating both pointers asks whether both races have a ghost or neither has. The ghosts are
    // then compared by content rather than by address, and the recursion ends at a recording
    // without one.
    const bool ghosts = !a.ghost == !b.ghost && (!a.ghost || sameRecording(*a.ghost, *b.ghost));
    return inputs && ghosts && a.kind == b.kind && a.difficulty == b.difficulty &&
           a.storyEvent == b.storyEvent && a.storyTier == b.storyTier && sameBits(a.distance, b.distance) &&
           sameBits(a.fixedStep, b.fixedStep) && a.startStep == b.startStep &&
           sameBits(a.startClock, b.startClock) && a.setUpInStep == b.setUpInStep && a.seed == b.seed &&
           sameRacer(a.player, b.player) && sameRacer(a.opponent, b.opponent) &&
           a.opponentTolerance == b.opponentTolerance && a.proStart == b.proStart &&
           sameBits(a.opponentReaction, b.opponentReaction) && a.complete == b.complete &&
           x.steps == y.steps && sameBits(x.playerTime, y.playerTime) &&
           sameBits(x.opponentTime, y.opponentTime) && x.playerWon == y.playerWon &&
           sameBits(x.time100, y.time100) && sameBits(x.opponentTime100, y.opponentTime100) &&
           x.perfectShifts == y.perfectShifts && sameSample(x.player, y.player) &&
           sameSample(x.opponent, y.opponent) && sameBits(x.playerEt, y.playerEt) &&
           sameBits(x.playerTrap, y.playerTrap) && sameBits(x.opponentEt, y.opponentEt) &&
           sameBits(x.opponentTrap, y.opponentTrap) && sameBits(x.playerReaction, y.playerReaction) &&
           sameBits(x.opponentReaction, y.opponentReaction) && sameBits(x.margin, y.margin) &&
           x.redLight == y.redLight;
}

// The base the tests start from: every figure is ordinary, so a failure points to the one field a
// test changed. Car, distance and time are parameters because they decide which run is a car's
// best.
RaceRecording plain(const char* car = "BMW_E30", double distance = 402.0, float time = 15.0f) {
    RaceRecording r;
    r.complete = true;
    r.player.car = car;
    r.opponent.car = "Nissan_GTR_R32";
    r.distance = distance;
    r.startStep = 40;
    r.outcome.steps = 900;
    r.outcome.playerTime = time;
    r.outcome.playerEt = double(time) - 0.1;
    // Two inputs are always present, and the first is the gas press; the odd cases and
    // anyRecording write to inputs[0].time without checking the size.
    r.inputs = {{41, RaceInput::Kind::PressGas, false, 0.8}, {300, RaceInput::Kind::PressShiftUp, true, 0.0}};
    return r;
}

// The smallest positive double. Small whole multiples of it are exact, so kDenormal * 3 is a
// denormal with only its two lowest bits set.
constexpr double kDenormal = std::numeric_limits<double>::denorm_min();
constexpr float kFloatDenormal = std::numeric_limits<float>::denorm_min();

/// Odd figures, one field at a time, each within what the file allows.
struct OddCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table below cannot capture anything.
    void (*set)(RaceRecording&);
};
// Each figure is one that a shortened decimal form would lose: 0.1 + 0.2 is 0.30000000000000004
// and would come back as 0.3 from fifteen digits, and the double just under 402 would come back as
// 402.
const OddCase kOddCases[] = {
    {"denormal distance", [](RaceRecording& r) { r.distance = kDenormal * 3; }},
    {"largest distance", [](RaceRecording& r) { r.distance = 100000.0; }},
    {"seventeen digits", [](RaceRecording& r) { r.distance = 0.1 + 0.2; }},
    {"just under a whole", [](RaceRecording& r) { r.distance = std::nextafter(402.0, 0.0); }},
    {"-0 reaction", [](RaceRecording& r) { r.opponentReaction = -0.0; }},
    {"denormal reaction", [](RaceRecording& r) { r.opponentReaction = -kDenormal; }},
    {"edge reaction", [](RaceRecording& r) { r.opponentReaction = -60.0; }},
    {"-0 float time", [](RaceRecording& r) { r.outcome.playerTime = -0.0f; }},
    {"denormal float", [](RaceRecording& r) { r.outcome.time100 = kFloatDenormal; }},
    {"smallest normal float",
     [](RaceRecording& r) { r.outcome.time100 = std::numeric_limits<float>::min(); }},
    {"nine-digit float", [](RaceRecording& r) { r.outcome.opponentTime = 16.777217f; }},
    {"huge clock", [](RaceRecording& r) { r.startClock = 1e30f; }},
    {"float below one step", [](RaceRecording& r) { r.fixedStep = std::nextafter(1.0f, 0.0f); }},
    {"tiny step", [](RaceRecording& r) { r.fixedStep = kFloatDenormal; }},
    {"huge trap", [](RaceRecording& r) { r.outcome.player.distance = 1e12; }},
    {"denormal throttle", [](RaceRecording& r) { r.outcome.opponent.throttle = kDenormal; }},
    {"-0 slip figure", [](RaceRecording& r) { r.outcome.margin = -0.0; }},
    {"huge slip figure", [](RaceRecording& r) { r.outcome.opponentTrap = -1e9; }},
    {"no slip figures", [](RaceRecording& r) { r.outcome.playerEt.reset(); }},
    {"odd gas moment", [](RaceRecording& r) { r.inputs[0].time = -1.7976931348623157e308; }},
    {"denormal gas moment", [](RaceRecording& r) { r.inputs[0].time = kDenormal; }},
    {"largest seed", [](RaceRecording& r) { r.seed = ~std::uint64_t(0); }},
    {"a ghost",
     [](RaceRecording& r) {
         r.kind = RaceRecording::kTimeTrial;
         RaceRecording g = plain();
         g.kind = RaceRecording::kTimeTrial;
         // The ghost gets odd figures of its own, 0.1 + 0.7 being 0.7999999999999999, so the
         // nested recording has to keep its bits as well as the outer one.
         g.distance = 0.1 + 0.7;
         g.outcome.playerTime = kFloatDenormal;
         r.ghost = std::make_shared<const RaceRecording>(g);
     }},
};

TEST(ReplayFile, OddFiguresReadBackBitForBit) {
    for (const OddCase& c : kOddCases) {
        SCOPED_TRACE(c.what);
        RaceRecording r = plain();
        c.set(r);
        const std::string text = ReplayLibrary::EncodeEntry(r);
        RaceRecording back;
        std::string error;
        ASSERT_TRUE(ReplayCodec::decode(text, back, error)) << error << "\n" << text;
        EXPECT_TRUE(sameRecording(r, back)) << text;
        // Encoding the decoded race again also catches a figure that reaches the text but that
        // sameRecording does not look at.
        EXPECT_EQ(ReplayLibrary::EncodeEntry(back), text);
    }
}

/// A double of any bits in [lo, hi], with the ends, zeros and denormals now and then.
double anyDouble(std::mt19937_64& rng, double lo, double hi) {
    // A point between the ends, written so that it cannot overflow over the widest range.
    const auto between = [&] {
        // The shift leaves 53 random bits, just what a double holds exactly, so the division by
        // 2^53 cannot round up to 1.
        const double f = std::ldexp(double(rng() >> 11), -53); // [0, 1)
        // With the ends at minus and plus the largest double, hi - lo would be infinite. Weighting
        // each end apart stays finite: f = 0.25 gives -0.75 + 0.25, or -0.5 times the largest.
        return lo * (1.0 - f) + hi * f;
    };
    // Of eight equally likely draws two are the ends, one is a zero or denormal, one lies between
    // the ends, and the remaining four start from raw bits.
    switch (rng() % 8) {
    case 0:
        return lo;
    case 1:
        return hi;
    case 2:
        // A range that leaves out zero, such as a distance that must be positive, falls back to
        // its low end. Otherwise the result is -0.0 or up to 999 times the smallest denormal,
        // which fits because the callers' upper ends are far larger.
        return lo <= 0.0 && hi >= 0.0 ? (rng() % 2 ? -0.0 : kDenormal * double(rng() % 1000)) : lo;
    case 3:
        return between();
    default: {
        const std::uint64_t bits = rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        // Most bit patterns are far out of range: a point between the ends instead.
        return std::isfinite(d) && d >= lo && d <= hi ? d : between();
    }
    }
}

// Draws until a value is in range as a float, since narrowing a double can push it over an end:
// 1e30 becomes a float slightly above 1e30, and a tiny positive double becomes 0 where the low end
// is above 0.
float anyFloat(std::mt19937_64& rng, double lo, double hi) {
    for (;;) {
        const std::uint32_t bits = static_cast<std::uint32_t>(rng());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // Raw bits are tried on about half the rounds; they reach very small exponents that a
        // point between the ends hardly ever would.
        if (rng() % 2 && std::isfinite(f) && f >= lo && f <= hi) return f;
        const float g = static_cast<float>(anyDouble(rng, lo, hi));
        if (g >= lo && g <= hi && std::isfinite(g)) return g;
    }
}

// Random figures on top of plain(), which still supplies the cars and the inputs. The ranges have
// to stay within what decode accepts, or the round-trip test fails on the reading rather than on
// the bits.
RaceRecording anyRecording(std::mt19937_64& rng) {
    RaceRecording r = plain();
    // Zero is left out for the distance and, below, for the fixed step: the low end is the
    // smallest value above it.
    r.distance = anyDouble(rng, std::nextafter(0.0, 1.0), 100000.0);
    r.fixedStep = anyFloat(rng, std::nextafter(0.0f, 1.0f), 1.0);
    r.startClock = anyFloat(rng, 0.0, 1e30);
    r.opponentReaction = anyDouble(rng, -60.0, 60.0);
    r.seed = rng();
    RaceOutcome& o = r.outcome;
    for (float* f : {&o.playerTime, &o.opponentTime, &o.time100, &o.opponentTime100})
        *f = anyFloat(rng, 0.0, 1e9);
    for (CarSample* s : {&o.player, &o.opponent}) {
        s->distance = anyDouble(rng, 0.0, 1e12);
        s->speed = anyDouble(rng, 0.0, 1e9);
        s->throttle = anyDouble(rng, 0.0, 1.0);
        // The cast keeps the low 32 bits, so negative values turn up as well.
        s->rpm = static_cast<std::int32_t>(rng());
        s->kmh = static_cast<std::int32_t>(rng());
    }
    // About one figure in five is left empty, so present and absent ones are mixed within one
    // recording.
    for (std::optional<double>* v : {&o.playerEt, &o.playerTrap, &o.opponentEt, &o.opponentTrap,
                                     &o.playerReaction, &o.opponentReaction, &o.margin})
        *v = rng() % 5 ? std::optional<double>(anyDouble(rng, -1e9, 1e9)) : std::nullopt;
    r.inputs[0].time =
        anyDouble(rng, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    return r;
}

TEST(ReplayFile, AnyFiguresTheFileAllowsReadBackBitForBit) {
    // The seed is fixed and only the engine's raw output is used, which the standard defines, so
    // the index printed on a failure leads to the same recording on the next run.
    std::mt19937_64 rng(0x5eed);
    for (int i = 0; i < 2000; ++i) {
        const RaceRecording r = anyRecording(rng);
        const std::string text = ReplayLibrary::EncodeEntry(r);
        RaceRecording back;
        std::string error;
        ASSERT_TRUE(ReplayCodec::decode(text, back, error)) << i << ": " << error << "\n" << text;
        ASSERT_TRUE(sameRecording(r, back)) << i << ": " << text;
        ASSERT_EQ(ReplayLibrary::EncodeEntry(back), text) << i;
    }
}

bool logged(host::Host& h, const std::string& start) {
    // A search from the end limited to position 0 can match only at the start of the line, which
    // makes this a prefix test.
    for (const std::string& line : h.log().lines())
        if (line.rfind(start, 0) == 0) return true;
    return false;
}

/// A store that keeps what it sets aside, as the file store keeps the damaged file.
class KeepingStore : public host::MemoryTextStore {
public:
    std::vector<std::string> asideTexts;
    std::string setAside() override {
        // The copy is taken before the base class acts, because the store's text is empty once a
        // damaged library has been set aside.
        asideTexts.push_back(text);
        return MemoryTextStore::setAside();
    }
};

// Two stores get the same races: one through a single ReplayLibraryFile that lives for the whole
// loop, the other through a fresh load, add and save each time. Forty races are well past the ten
// recent ones kept, so dropping the oldest is covered too.
TEST(ReplayFile, KeepingRacesWritesWhatReadingAndWritingItAllWould) {
    std::mt19937_64 rng(7);
    host::Host h;
    KeepingStore kept, whole;
    ReplayLibraryFile file;
    const char* cars[] = {"BMW_E30", "Nissan_GTR_R32", "Toyota_Supra"};
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        // Every third race has random figures; the others take times from 14 to 20 s over two
        // distances, so some beat the best and some do not. Race 4 is a Nissan_GTR_R32 over 804 m
        // in 16 s.
        RaceRecording r =
            i % 3 ? plain(cars[i % 3], i % 2 ? 402.0 : 804.0, 20.0f - float(i % 7)) : anyRecording(rng);
        // Races 5, 16, 27 and 38 are red lights, which may never become a best however quick they
        // are.
        r.outcome.redLight = i % 11 == 5;
        // The whole file read, added to and written again, as the game did.
        ReplayLibrary lib = ReplayLibrary::Load(h, whole);
        const bool best = lib.Add(r);
        lib.Save(whole);
        // Starts true, so Keep has to clear it itself for a race that is no new best.
        bool newBest = true;
        ASSERT_TRUE(file.Keep(h, kept, r, newBest));
        EXPECT_EQ(newBest, best);
        ASSERT_EQ(kept.text, whole.text);
        const ReplayLibrary& held = file.Read(h, kept);
        // The sizes are asserted first because the loops below index both lists together.
        ASSERT_EQ(held.recent.size(), lib.recent.size());
        ASSERT_EQ(held.bests.size(), lib.bests.size());
        for (std::size_t k = 0; k < lib.recent.size(); ++k)
            EXPECT_TRUE(sameRecording(held.recent[k], lib.recent[k]));
        for (std::size_t k = 0; k < lib.bests.size(); ++k)
            EXPECT_TRUE(sameRecording(held.bests[k], lib.bests[k]));
    }
    EXPECT_TRUE(kept.asideTexts.empty());
}

TEST(ReplayFile, AFileChangedOutsideIsReadAgainAndADamagedOneSetAsideWhole) {
    host::Host h;
    KeepingStore store;
    ReplayLibraryFile file;
    bool newBest = false;
    ASSERT_TRUE(file.Keep(h, store, plain("BMW_E30", 402.0, 15.0f), newBest));
    EXPECT_TRUE(newBest);

    // Another library put in the store (another profile's, or an import): read whole.
    ReplayLibrary other;
    other.Add(plain("Nissan_GTR_R32", 402.0, 12.0f));
    other.Add(plain("Nissan_GTR_R32", 804.0, 19.0f));
    // Saving straight to the store changes the text without going through file, which has to
    // notice on its next read.
    other.Save(store);
    EXPECT_EQ(file.Read(h, store).bests.size(), 2u);
    ASSERT_TRUE(file.Keep(h, store, plain("BMW_E30", 402.0, 15.0f), newBest));
    // The same race as the first one kept is a new best again, because the library put in its
    // place has no run of this car.
    EXPECT_TRUE(newBest);
    // Two races from the other library and the one just kept.
    EXPECT_EQ(file.Read(h, store).recent.size(), 3u);

    // Damaged: set aside as it was, the race kept in a file of its own.
    const std::string before = store.text;
    // Cutting off the end leaves the text unclosed, so it can no longer be decoded.
    store.text.resize(store.text.size() - 40);
    const std::string damaged = store.text;
    ASSERT_TRUE(file.Keep(h, store, plain("BMW_E30", 402.0, 16.0f), newBest));
    // At 16 s it is slower than the 15 s run kept before, and still a best: nothing from the
    // damaged file counts.
    EXPECT_TRUE(newBest);
    ASSERT_EQ(store.asideTexts.size(), 1u);
    EXPECT_EQ(store.asideTexts[0], damaged);
    EXPECT_TRUE(logged(h, "REPLAY: the replays file is damaged"));
    ReplayLibrary read;
    std::string error;
    ASSERT_TRUE(ReplayLibrary::Decode(store.text, read, error)) << error;
    EXPECT_EQ(read.recent.size(), 1u);
    EXPECT_NE(store.text, before);
}

// The refusal has to leave the store as it was: one unreadable entry would make the whole file
// count as damaged and cost every replay in it.
TEST(ReplayFile, ARaceThatWouldNotReadBackIsNotKept) {
    host::Host h;
    KeepingStore store;
    ReplayLibraryFile file;
    bool newBest = false;
    ASSERT_TRUE(file.Keep(h, store, plain(), newBest));
    const std::string before = store.text;
    // At 10 s it would beat the 15 s run already kept, so newBest can come out false only because
    // the race was refused.
    RaceRecording odd = plain("BMW_E30", 402.0, 10.0f);
    odd.opponentReaction = 75.0; // beyond the file's -60 to 60 s
    EXPECT_FALSE(file.Keep(h, store, odd, newBest));
    EXPECT_FALSE(newBest);
    EXPECT_EQ(store.text, before); // the file still reads, with every replay it had
    EXPECT_TRUE(logged(h, "REPLAY: the race just run cannot be kept"));
    EXPECT_EQ(file.Read(h, store).recent.size(), 1u);
    EXPECT_TRUE(store.asideTexts.empty());
}

TEST(ReplayFile, FilesOfAnOlderBuildReadTheSameAndWriteBackByteForByte) {
    ReplayLibrary lib;
    std::string error;
    ASSERT_TRUE(ReplayLibrary::Decode(olderBuildFiles::kReplays, lib, error)) << error;
    EXPECT_EQ(lib.Encode(), olderBuildFiles::kReplays);
    ASSERT_EQ(lib.recent.size(), 9u);
    // Checking figures against constants shows that they were read as the right values, which
    // matching text alone would not.
    EXPECT_TRUE(sameBits(lib.recent[0].distance, kDenormal * 3));
    EXPECT_TRUE(sameBits(lib.recent[1].distance, 0.1 + 0.2));
    EXPECT_TRUE(sameBits(lib.recent[2].opponentReaction, -0.0));
    EXPECT_EQ(lib.recent[5].seed, ~std::uint64_t(0));
    EXPECT_TRUE(sameBits(lib.recent[5].inputs[0].time, -1.7976931348623157e308));

    RaceRecording trial;
    ASSERT_TRUE(ReplayCodec::decode(olderBuildFiles::kReplay, trial, error)) << error;
    EXPECT_EQ(ReplayCodec::encode(trial), olderBuildFiles::kReplay);
    ASSERT_TRUE(trial.ghost);
    EXPECT_TRUE(sameBits(trial.ghost->distance, 0.1 + 0.7));
    // The single replay and entry 7 of the library hold the same time trial, so both forms must
    // decode to the same race, ghost included.
    EXPECT_TRUE(sameRecording(trial, lib.recent[7]));

    // Keeping a race in such a file keeps every line it had as it was.
    host::Host h;
    KeepingStore store;
    store.text = olderBuildFiles::kReplays;
    ReplayLibraryFile file;
    bool newBest = false;
    // The file holds nine recent races and the library keeps ten, so this one fits without pushing
    // any out; a tenth in the file would make the loop below miss a line.
    ASSERT_TRUE(file.Keep(h, store, plain("BMW_E30", 402.0, 9.0f), newBest));
    const std::string old = olderBuildFiles::kReplays;
    // Only the recent list is walked, since a new best may rightly replace a line in the bests.
    const std::size_t recentEnd = old.find("],\n \"bests\"");
    for (std::size_t at = old.find("\n  {"); at < recentEnd; at = old.find("\n  {", at + 1)) {
        // Skips the line break and the two spaces, so the text starts at the brace. The search for
        // the end begins at at + 1, or it would find the line break it started from.
        std::string line = old.substr(at + 3, old.find('\n', at + 1) - at - 3);
        line.erase(line.rfind('}') + 1); // the list's "]" or the "," after it
        EXPECT_NE(store.text.find(line), std::string::npos) << line;
    }
}

} // namespace
