/*
 * Drives the game with random button presses and watches for states that must not occur. One
 * generator, seeded by the caller, makes each random choice here, so the same seed against the
 * same host state repeats the run. Each pass of the main loop either lets time run or presses one
 * button, then checks the screen, the host's log and the profile. The loop counts game seconds
 * itself from the frames it ticks, and the first failed check ends it. The outermost function
 * builds the host and the profile store, and detaches the store again before either goes away.
 */
#include "playtest/Monkey.h"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <iomanip>
#include <map>
#include <ostream>
#include <random>
#include <sstream>
#include <string_view>
#include <vector>

#include "content/Game.h"
#include "data/CarTable.h"
#include "file/FileProfileStore.h"
#include "menus/CarCatalogue.h"
#include "playtest/Playtest.h"
#include "profile/ProfileKeys.h"
#include "state/ScreenNames.h"
#include "vehicle/CarLevels.h"

namespace playtest {

namespace {

// Reading with this default tells an absent key from a stored 0, so keys the game has not written
// yet are skipped and not judged.
constexpr std::int32_t kAbsent = INT32_MIN; // read default that no game value takes
// Length of the tap history printed with a violation; older taps drop off the front.
constexpr size_t kTapsKept = 16;

// Both bounds are inclusive: a value equal to lo or hi passes.
struct Range {
    std::string_view key;
    std::int32_t lo, hi;
};

// Per-car keys and the values the game may store in them: the car's tuning slots, then
// its paint and rims.
std::vector<Range> perCarRanges() {
    std::vector<Range> ranges;
    ranges.reserve(std::size(kTuningSlots) + 2);
    for (const TuningSlot& slot : kTuningSlots) ranges.push_back({slot.levelKey, 0, slot.highest()});
    ranges.push_back({ProfileKeys::carColor, 0, 5});
    ranges.push_back({ProfileKeys::carWheel, 0, 9});
    return ranges;
}

std::string range(std::string_view key, std::int32_t v) {
    return std::string(key) + " is " + std::to_string(v);
}

// The caller picks by position in this list, so repeating a run by its seed also needs the scene
// objects to come in the same order. Destroyed objects are skipped before anything else is asked
// of them.
std::vector<host::Button*> tappable(host::Host& h) {
    std::vector<host::Button*> out;
    for (host::GameObject* o : h.sceneObjects()) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        auto* b = o->getComponent<host::Button>();
        if (b && b->enabled && b->interactable) out.push_back(b);
    }
    return out;
}

} // namespace

// Returns at the first fault found, in a fixed order: balances, current car, rank, beaten flags,
// then the per-car values.
std::string checkProfile(const host::ProfileStore& p) {
    for (std::string_view key : {ProfileKeys::money, ProfileKeys::tokens}) {
        std::int32_t v = p.readInt(key, 0);
        if (v < 0) return "negative balance: " + range(key, v);
    }
    std::int32_t car = p.readInt(ProfileKeys::carNumber, kAbsent);
    // An absent carNumber passes. The value -1 is refused on its own, whatever the catalogue would
    // answer for it.
    if (car != kAbsent && (car == -1 || !CarCatalogue::Lookup(car)))
        return "carNumber " + std::to_string(car) + " names no car of the catalogue";
    // The default of 1 lets a profile without a rank pass; a stored 0 fails.
    std::int32_t rank = p.readInt(ProfileKeys::carRank, 1);
    if (rank < 1) return range(ProfileKeys::carRank, rank);
    for (std::string_view key :
         {ProfileKeys::opponent1Beaten, ProfileKeys::opponent2Beaten, ProfileKeys::opponent3Beaten,
          ProfileKeys::opponent4Beaten, ProfileKeys::bossBeaten}) {
        std::int32_t v = p.readInt(key, 0);
        if (v != 0 && v != 1) return range(key, v);
    }
    // Car 0 holds what the shops store before any car was placed.
    static const std::vector<Range> kPerCar = perCarRanges();
    // The upper end is the number in the last table row, so that row must carry the highest car
    // number for every car to be covered.
    for (std::int32_t n = -1; n <= CarTable::kRows.back().carNumber; ++n)
        for (const Range& r : kPerCar) {
            std::string key = ProfileKeys::perCar(r.key, n);
            std::int32_t v = p.readInt(key, kAbsent);
            // For example, paint allows 0 to 5, so a stored 6 is reported with "is 6 (allowed 0 to
            // 5)".
            if (v != kAbsent && (v < r.lo || v > r.hi))
                return range(key, v) + " (allowed " + std::to_string(r.lo) + " to " + std::to_string(r.hi) +
                       ")";
        }
    return "";
}

int runMonkey(host::Host& h, std::uint64_t seed, double minutes, std::ostream& out, std::ostream& err,
              int clockEvery) {
    std::mt19937_64 rng(seed);
    std::deque<std::string> taps;
    const double end = minutes * 60.0;
    double clock = 0.0;
    long tapCount = 0;
    std::map<std::string, long> tapsByScreen;
    // Log lines already there at entry are not held against this run.
    size_t logSeen = h.log().lines().size();

    auto frames = [&](int n) {
        for (int k = 0; k < n; ++k) {
            h.tick(kFrameSeconds);
            clock += kFrameSeconds;
        }
    };
    // Returns 1, the exit status of a failed run, so that callers can report and leave in one
    // statement.
    auto violation = [&](const std::string& what) {
        err << "monkey: violation after " << tapCount << " taps at " << clock << " s of game time: " << what
            << "\n"
            << "monkey: seed " << seed << "; last taps:\n";
        for (const std::string& t : taps) err << "  " << t << "\n";
        return 1;
    };
    auto check = [&]() -> std::string {
        if (h.activeScreen().empty()) return "no screen is active";
        const auto& lines = h.log().lines();
        // The log keeps a bounded number of lines; only look at the new ones.
        for (size_t k = logSeen < lines.size() ? logSeen : lines.size(); k < lines.size(); ++k)
            if (lines[k].rfind("HOST:", 0) == 0) return "the host reported: " + lines[k];
        logSeen = lines.size();
        return checkProfile(h.profile());
    };

    // Checks once before any tap, so a state that is bad from the start is reported with 0 taps.
    frames(2);
    if (std::string v = check(); !v.empty()) return violation(v);
    // Every pass runs at least one frame on either branch, so the clock always moves and the loop
    // ends.
    while (clock < end) {
        std::vector<host::Button*> buttons = tappable(h);
        // Now and then keep the hands off for a few seconds, so that races run to
        // their finish and the results screen gets its turn.
        const std::string& screen = h.activeScreen();
        bool racing = ScreenNames::isRaceScreen(screen);
        // Draws 0 to 9 and idles on 0 to 5, six passes in ten. Outside a race nothing is drawn,
        // because && stops early; an extra draw here would change the rest of the sequence for a
        // given seed.
        bool idle = racing && std::uniform_int_distribution<int>(0, 9)(rng) < 6;
        if (buttons.empty() || idle) {
            // Idling lasts 60 to 240 frames, 1 to 4 seconds. A screen with no usable button gets
            // 30 frames, half a second, to bring one up.
            frames(idle ? std::uniform_int_distribution<int>(60, 240)(rng) : 30);
        } else {
            host::Button* b = buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(rng)];
            std::ostringstream entry;
            entry << std::fixed << std::setprecision(2) << clock << " s  " << h.activeScreen() << ": "
                  << b->gameObject().name;
            // Recorded before the press, so the tap that causes a violation is the last one in the
            // list.
            taps.push_back(entry.str());
            if (taps.size() > kTapsKept) taps.pop_front();
            ++tapCount;
            ++tapsByScreen[h.activeScreen()];
            // The press and the frames after it may remove the button, so each step asks the
            // reference again and does nothing when it comes back null.
            host::Ref<host::Button> ref(b);
            h.invoke([ref] {
                if (host::Button* p = ref.get()) p->press();
            });
            // Hold it a little (the shift buttons act on held), then let go over it.
            frames(std::uniform_int_distribution<int>(0, 3)(rng));
            h.invoke([ref] {
                if (host::Button* p = ref.get()) p->release(true);
            });
            // Checks right after the release, before more frames can cover up what the tap did;
            // the check at the end of the pass sees the state some frames later.
            if (std::string v = check(); !v.empty()) return violation(v);
            frames(std::uniform_int_distribution<int>(1, 45)(rng));
            // Moves the wall clock by 301000 ms, one second over five minutes. The local game
            // clock is not touched, so this does not shorten the run. A clockEvery of 0 or less
            // turns it off.
            if (clockEvery > 0 && tapCount % clockEvery == 0) h.time().advanceUtcMillis(5 * 60 * 1000 + 1000);
        }
        if (std::string v = check(); !v.empty()) return violation(v);
    }
    out << "monkey: " << tapCount << " taps over " << minutes << " game minutes held (seed " << seed << ")\n";
    out << "monkey: taps by screen:";
    for (const auto& [screen, n] : tapsByScreen) out << " " << screen << " " << n;
    out << "\n";
    return 0;
}

// Accepts forms such as "5", "5." and ".5"; `minutes` is written only on success.
bool parseMonkeyMinutes(const std::string& text, double& minutes) {
    // Digits with at most one point: no signs, exponents, hex or "inf" from strtod.
    if (text.empty() || text.size() > 16) return false;
    int points = 0;
    for (char c : text) {
        if (c == '.')
            ++points;
        else if (c < '0' || c > '9')
            return false;
    }
    if (points > 1 || text == ".") return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // The end test refuses text that strtod read only in part, as can happen in a locale with
    // another decimal mark. "0.0" fails the lower bound; 1440 passes and 1440.5 does not.
    if (end != text.c_str() + text.size() || !(v > 0.0) || v > kMaxMonkeyMinutes) return false;
    minutes = v;
    return true;
}

// Gives 2 when the profile cannot be used, before the game is registered; otherwise the status of
// the monkey, or 1 when the first screen did not come up. The same seed feeds the host's generator
// and the monkey's own.
int runMonkeyGame(const Options& options, std::ostream& out, std::ostream& err) {
    host::Host h;
    h.random().reseed(options.seed);
    // A fixed wall clock, so the gift and everything else repeat with the seed.
    h.time().setUtcNowMillis(1798761600000LL); // 2027-01-01 00:00 UTC
    FileProfileStore store(options.profilePath, &h.log());
    if (!profileUsable(options, store, err)) return 2;
    h.setProfile(&store);
    registerGame(h);
    h.loadScreen(firstScreen());
    int status = 1;
    if (h.activeScreen() != firstScreen())
        err << "playtest: the game has no first screen named \"" << firstScreen() << "\"\n";
    else
        status = runMonkey(h, options.seed, options.monkeyMinutes, out, err);
    // The store was declared after the host and is destroyed before it, so the host must let go of
    // it here.
    h.setProfile(nullptr);
    return status;
}

} // namespace playtest
