/*
 * Plays a whole career headless by tapping the game's own buttons through the playtest runner,
 * then prints when each story tier was reached. careerMain reads the options and calls runCareer,
 * which builds one CareerRun; its run() loop returns to the map, records tier changes, takes the
 * gift, and then buys or races until the goal tier, the stuck limit or the hour limit ends it.
 * While a step waits inside the runner, afterFrame is called back on each tick, moves the game
 * clock on and works the shift button during races. The two sides meet in the clock and the race
 * driver, and the strategy learns what its taps achieved by reading the profile and the screen
 * back.
 */
#include "Career.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <deque>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include "Args.h"
#include "career/CarDealer.h"
#include "career/UpgradePart.h"
#include "career/VehicleTuning.h"
#include "content/Game.h"
#include "data/CarTable.h"
#include "host/Host.h"
#include "host/ProfileStore.h"
#include "playtest/Playtest.h"
#include "profile/PlayerSettings.h"
#include "profile/ProfileKeys.h"
#include "state/ScreenNames.h"
#include "vehicle/Car.h"
#include "vehicle/CarLevels.h"

namespace dragsim {

namespace {

namespace Keys = ProfileKeys;
using Kind = playtest::Command::Kind;

// Indexed by event from 0, with the boss last at index 4. raceStory relies on that order to find
// the next open event.
constexpr std::string_view kBeatenKeys[5] = {Keys::opponent1Beaten, Keys::opponent2Beaten,
                                             Keys::opponent3Beaten, Keys::opponent4Beaten, Keys::bossBeaten};
constexpr std::int32_t kNoCar = -1;
// The menu screens the strategy walks through.
constexpr std::string_view kMap = "Map", kUpgrades = "Upgrades", kDealer = "CarDealer",
                           kResults = "RaceResults", kSettings = "Settings";
constexpr double kMoneyEvery = 600.0; ///< s of game time between two money samples
constexpr int kCasualMemory = 6;      ///< recent results kept per difficulty

// The cheapest car on sale of `tier`; the first in the car table among equals.
const CarRow* cheapestOfTier(int tier) {
    // The strict comparison keeps the first row among equal prices, and rows with a price of 0 or
    // less are passed over. The result is null when the tier has no car on sale, which buyNextCar
    // checks for.
    const CarRow* best = nullptr;
    for (const CarRow& row : CarTable::kRows)
        if (row.price > 0 && static_cast<int>(row.defaultLevel) == tier && (!best || row.price < best->price))
            best = &row;
    return best;
}

// The dealer's button for a car doubles as the name of its card object, so buyNextCar uses it both
// to find the card and to tap it. It is empty when the dealer has no row for the car.
std::string_view purchaseButton(std::int32_t carNumber) {
    for (const CarDealer::Row& row : CarDealer::kRows)
        if (row.carNumber == carNumber) return row.purchaseName;
    return {};
}

// One career from first start to result. The runner's callback holds this object's address and the
// runner is built on its host and sink, so an instance must stay where it was built; run() is
// meant to be called once.
class CareerRun {
public:
    // hands_ is a generator of its own with a seed derived from the career's, so the finger's
    // draws do not come out of the game's sequence and one side drawing more numbers does not
    // shift the other.
    CareerRun(const CareerSettings& s, std::ostream& out)
        : s_(s), out_(out), runner_(h_, sink_, sink_, [] { return std::string(); }),
          hands_(s.seed ^ 0x5eedull) {
        h_.random().reseed(s.seed);
        h_.time().setUtcNowMillis(1798761600000LL); // 2027-01-01 00:00 UTC: the gift repeats with the seed
        h_.setProfile(&store_);
        registerGame(h_);
        runner_.afterTick = [this] { afterFrame(); };
    }
    // store_ is declared after h_ and so is destroyed before it. Detaching the profile here keeps
    // the host from holding a pointer to a dead store while it is torn down.
    ~CareerRun() { h_.setProfile(nullptr); }

    CareerResult run();

private:
    // --- the finger and the clock ----------------------------------------------------
    bool perform(Kind kind, std::string_view name, double seconds = 0.0) {
        // Runs a single command as a script of its own. For WaitScreen the seconds are a timeout,
        // for Wait they are the length of the wait.
        playtest::Command c;
        c.kind = kind;
        c.name = std::string(name);
        c.source = std::string(name);
        c.seconds = seconds;
        c.hasTimeout = kind == Kind::WaitScreen;
        // The runner's failure count carries on from command to command, so only its change across
        // this run tells whether this command failed.
        const int before = runner_.failures();
        runner_.run({c});
        return runner_.failures() == before;
    }
    // Whether the tap succeeded is not reported. Callers judge by its effect instead: the active
    // screen, the number of screen loads or a value in the profile.
    void tap(std::string_view button) {
        perform(Kind::Tap, button);
        perform(Kind::Wait, "", 0.05); // a few frames, so the screen's hooks run
    }
    // Already being on the screen counts as success without a tap, so no extra menu visit is
    // charged to the clock. Otherwise the screen has 2 s to appear.
    bool goTo(std::string_view button, std::string_view screen) {
        if (h_.activeScreen() == screen) return true;
        tap(button);
        return perform(Kind::WaitScreen, screen, 2.0);
    }
    // The wall clock takes whole milliseconds, so the fraction is carried to the next call instead
    // of being lost each frame. With steps of 16.7 ms the first passes on 16 and keeps 0.7; the
    // second makes 17.4, passes on 17 and keeps 0.4.
    void addTime(double seconds) {
        clock_ += seconds;
        utcCarry_ += seconds * 1000.0;
        const auto ms = static_cast<std::int64_t>(utcCarry_);
        utcCarry_ -= static_cast<double>(ms);
        h_.time().advanceUtcMillis(ms);
    }
    void afterFrame();
    void drive();

    // --- what the player knows -------------------------------------------------------
    host::ProfileStore& profile() { return store_; }
    std::int32_t money() { return profile().readInt(Keys::money, 0); }
    std::int32_t carNumber() { return profile().readInt(Keys::carNumber, kNoCar); }
    int storyTier() { return profile().readInt(Keys::carRank, 1); }
    // No car, or one missing from the table, gives 0. That is below the starting story tier of 1,
    // so run() then goes for a purchase.
    int carTier() {
        const CarRow* row = CarTable::find(carNumber());
        return carNumber() == kNoCar || !row ? 0 : static_cast<int>(row->defaultLevel);
    }
    std::string carName() {
        const CarRow* row = CarTable::find(carNumber());
        return carNumber() != kNoCar && row ? std::string(row->displayName) : std::string("no car");
    }
    CarLevels levels() { return CarLevels::read(profile(), carNumber(), ProfileKeys::kRaceGearsDefault); }
    // A missing object or one without a Text component reads as empty, so a comparison with an
    // expected label simply fails.
    std::string textOf(std::string_view name) {
        host::GameObject* o = h_.find(name);
        const host::Text* t = o ? o->getComponent<host::Text>() : nullptr;
        return t ? t->text : std::string();
    }

    // --- the strategy ----------------------------------------------------------------
    bool choosePace();
    void takeGift();
    bool buyNextCar();
    bool buyUpgrades();
    void raceStory();
    void raceCasual();
    bool race(std::string_view button, int difficulty);
    void progress(const std::string& what);
    void line(const std::string& what);
    void sampleMoney();

    CareerSettings s_;
    std::ostream& out_;
    // The order of these members matters: the runner's constructor is handed h_ and sink_, so both
    // must be declared before it.
    host::Host h_;
    host::MemoryProfileStore store_;
    std::ostringstream sink_; // the runner's own report lines
    playtest::Runner runner_;
    host::Random hands_;
    // Null until the first race frame that shows both the button and the car, and dropped again at
    // every screen load.
    std::unique_ptr<ShiftDriver> driver_;
    int seenLoads_ = 0;
    // clock_, lastProgress_ and nextSample_ are in seconds of game time; utcCarry_ is in
    // milliseconds and stays below one between calls.
    double clock_ = 0.0, utcCarry_ = 0.0, lastProgress_ = 0.0, nextSample_ = 0.0;
    int won_ = 0, lost_ = 0;
    // Indexed directly by difficulty 1 to 3, so slot 0 stays empty. Story races pass difficulty 0
    // and leave no record.
    std::deque<bool> casual_[4]; ///< recent results by difficulty since the car last changed
    std::string casualFor_;      ///< the car and levels those results are for
    CareerResult result_;
};

// Charges time in two ways: a menu screen costs a flat amount once, when its load is noticed,
// however many frames the strategy spends on it, while each race frame costs its own length. With
// the default 5 s, three menu loads and a 20 s race make 35 s.
void CareerRun::afterFrame() {
    const std::string& screen = h_.activeScreen();
    const bool racing = ScreenNames::isRaceScreen(screen);
    if (h_.screenLoads() != seenLoads_) {
        seenLoads_ = h_.screenLoads();
        // A driver belongs to one race. Dropping it on a load makes the next race build a new one
        // from that race's car.
        driver_.reset();
        if (!racing) addTime(s_.menuSeconds);
    }
    if (!racing) return;
    addTime(playtest::kFrameSeconds);
    drive();
}

// The finger on shift-up: the driver looks at the car as the cluster shows it.
void CareerRun::drive() {
    // The objects are looked up afresh each frame, so no pointer is kept across a screen load.
    // Without a visible button or a car the frame passes with no input.
    host::GameObject* buttonObject = h_.find("PlayerPressShiftUp");
    host::GameObject* carObject = h_.findWithTag("Player");
    host::Button* button = buttonObject ? buttonObject->getComponent<host::Button>() : nullptr;
    const Car* car = carObject ? carObject->getComponent<Car>() : nullptr;
    if (!button || !car || !buttonObject->activeInHierarchy()) return;
    // Built this late because the driver needs the car's RPM figures, which exist only once the
    // race screen has its car.
    if (!driver_)
        driver_ = std::make_unique<ShiftDriver>(s_.style, car->bestRPM, car->GetMaximumRPM(), hands_);
    // The driver gives a wish per frame, but the button gets only the changes: one press when the
    // wish begins, then it is held, and one release when the wish ends.
    const bool want =
        driver_->wantsShiftUp(car->GetCurrentRPM(), car->GetCurrentGearActual(), h_.time().time());
    if (want && !button->pressed())
        h_.invoke([button] { button->press(); });
    else if (!want && button->pressed())
        h_.invoke([button] { button->release(true); });
}

// Stamps the line with clock_ in minutes, so 90 s prints as 1.5. The tier shown stops at 5,
// because the story tier goes on to 6 once the last boss is beaten.
void CareerRun::line(const std::string& what) {
    char head[64];
    std::snprintf(head, sizeof head, "%7.1f  tier %d  ", clock_ / 60.0, std::min(storyTier(), 5));
    out_ << head << what << "\n";
}

// Restarts the stuck timer whether or not anything is printed, so verbose output does not alter
// how a run ends.
void CareerRun::progress(const std::string& what) {
    lastProgress_ = clock_;
    if (s_.verbose) line(what);
}

// One loop turn of run() can pass more than one sample point, so this catches up. With the next
// sample due at 600 s and the clock at 1210 s, it prints lines for 10.0 and 20.0 min and sets the
// next to 1800 s. Both lines show the money and parts as they are now, not as they were at those
// times.
void CareerRun::sampleMoney() {
    while (clock_ >= nextSample_) {
        const CarLevels l = levels();
        char text[160];
        std::snprintf(text, sizeof text, "$%-8d %-24s parts %d/%d/%d/%d/%d  won %d lost %d", money(),
                      carName().c_str(), l.engineLevel, l.transmissionLevel, l.differentialLevel, l.bodyLevel,
                      l.gripLevel, won_, lost_);
        const double saved = clock_;
        clock_ = nextSample_; // the sample's own time
        line(text);
        clock_ = saved;
        nextSample_ += kMoneyEvery;
    }
}

// Must be called on the map, where run() has just made sure to be. The amount is measured as the
// change in money, and a gift does not count as progress for the stuck timer.
void CareerRun::takeGift() {
    if (textOf("GiftTimeLeft") != "CLAIM GIFT") return;
    const std::int32_t before = money();
    tap("ClickOnGift");
    tap("HideGiftScreen");
    if (s_.verbose) line("gift $" + std::to_string(money() - before));
}

// The pace is the settings screen's: the button the player would tap, then the profile
// says whether it took.
bool CareerRun::choosePace() {
    // A pace already in force needs no visit to the settings. The trip back to the map is not
    // checked here, since run() returns to the map at the top of each turn.
    const PlayerSettings::SettingRow& row = PlayerSettings::careerPace;
    if (PlayerSettings::read(profile(), row) == s_.pace) return true;
    if (!goTo("GoToSettings", kSettings)) return false;
    tap(std::string(row.key) + "_" + PlayerSettings::valueName(row, s_.pace));
    goTo("GoToMap", kMap);
    return PlayerSettings::read(profile(), row) == s_.pace;
}

// Returns false when the tier has no car on sale, the money is short, the dealer does not open or
// the profile does not show the new car afterwards. The caller answers each of these with a casual
// race.
bool CareerRun::buyNextCar() {
    const CarRow* row = cheapestOfTier(storyTier());
    if (!row) return false;
    const std::int32_t price = CarDealer::CarPrice(profile(), row->carNumber);
    if (money() < price) return false;
    if (!goTo("GoToDealer", kDealer)) return false;
    // The dealer shows one car at a time: page on to this car's card.
    const std::string_view buy = purchaseButton(row->carNumber);
    // Bounded by the number of dealer rows, so a card that never shows cannot keep it paging
    // forever. The tap is then made anyway, and the car number in the profile decides whether it
    // was a purchase.
    for (std::size_t page = 0; page < std::size(CarDealer::kRows); ++page) {
        const host::GameObject* card = h_.find(buy);
        if (card && card->activeInHierarchy()) break;
        tap("NextCar");
    }
    tap(buy);
    const bool bought = carNumber() == row->carNumber;
    // The shop writes the new car's tier, which the map's story buttons check.
    goTo("GoToUpgrades", kUpgrades);
    goTo("GoToMap", kMap);
    if (!bought) return false;
    progress("bought " + std::string(row->displayName) + " for $" + std::to_string(price));
    // progress() has already printed the purchase in verbose mode; this gives a quiet run its one
    // line per car.
    if (!s_.verbose) line("bought " + std::string(row->displayName));
    return true;
}

// Buys one step per turn until the parts are at their maximum, the money runs out or the shop does
// not respond. Only the lowest part is considered: if its price is out of reach the loop ends,
// even when another part would be affordable, and the money is saved.
bool CareerRun::buyUpgrades() {
    bool any = false;
    for (;;) {
        // The lowest part next, in the shop's order.
        const CarLevels l = levels();
        // part.level is a pointer to a member of CarLevels, so one loop compares all the parts.
        // The strict comparison gives a tie to the earlier part: levels 2, 1, 1, 3, 2 choose the
        // second.
        const UpgradePart* next = nullptr;
        for (const UpgradePart& part : kUpgradeParts)
            if (l.*part.level < kMaxLevel && (!next || l.*part.level < l.*next->level)) next = &part;
        const CarRow* row = CarTable::find(carNumber());
        if (!next || !row) break;
        const std::int32_t price =
            VehicleTuning::StepPrice(profile(), l.*next->level, next->basePrice, row->defaultLevel);
        if (money() < price) break;
        if (!goTo("GoToUpgrades", kUpgrades)) break;
        tap("Tune" + std::string(next->name));
        // This also keeps the loop finite: after a refused tap the level and the money are
        // unchanged, and the next turn would try the same part again.
        if (levels().*next->level == l.*next->level) break; // the shop refused
        any = true;
        progress(std::string(next->name) + " " + std::to_string(levels().*next->level) + " for $" +
                 std::to_string(price));
    }
    if (any) goTo("GoToMap", kMap);
    return any;
}

// Returns whether a race was started, not whether it was won. A button that leads to no race
// screen leaves the counters and records alone.
bool CareerRun::race(std::string_view button, int difficulty) {
    const int loads = h_.screenLoads();
    tap(button);
    if (h_.screenLoads() == loads || !ScreenNames::isRaceScreen(h_.activeScreen())) return false;
    // The whole race runs inside this wait, with afterFrame driving the car on each tick.
    perform(Kind::WaitScreen, kResults, 600.0);
    // Must be read before ReturnToMap is tapped, while the results screen still holds the label.
    // Anything other than the winner's text counts as a loss.
    const bool won = textOf("Player") == "Winner";
    (won ? won_ : lost_) += 1;
    if (difficulty > 0) {
        std::deque<bool>& record = casual_[difficulty];
        record.push_back(won);
        if (record.size() > kCasualMemory) record.pop_front();
    }
    if (s_.verbose) line(std::string(button) + (won ? " won " : " lost ") + textOf("Money"));
    goTo("ReturnToMap", kMap);
    return true;
}

void CareerRun::raceStory() {
    // The first event not yet beaten, or the boss once the first four are. With E1 and E2 beaten
    // the index stops at 2, and the button is GoToStoryE3.
    int event = 0;
    while (event < 4 && profile().readInt(kBeatenKeys[event], 0) == 1) ++event;
    const std::string button = "GoToStoryE" + std::to_string(event + 1);
    const int beatenBefore = profile().readInt(kBeatenKeys[event], 0);
    if (!race(button, 0)) {
        raceCasual(); // the map refused the event
        return;
    }
    // Either sign counts as a win: the event's flag changed, or the story tier moved away from the
    // last mark. The second catches a win that raises the tier while the flag reads the same as
    // before. run() brings the mark up to date before it calls this, so a difference comes from
    // this race.
    if (profile().readInt(kBeatenKeys[event], 0) != beatenBefore || storyTier() != result_.tiers.back().tier)
        progress("beat " + std::string(event == 4 ? "the boss" : "E" + std::to_string(event + 1)));
}

void CareerRun::raceCasual() {
    // The record is for this car as it stands: an upgrade or a new car starts it afresh.
    const CarLevels l = levels();
    // The car number and its total of upgrade steps identify the car as it stands; a change in
    // either one clears the three records.
    const std::string now = std::to_string(carNumber()) + ":" + std::to_string(l.upgradeSteps());
    if (now != casualFor_) {
        for (auto& record : casual_) record.clear();
        casualFor_ = now;
    }
    // The hardest difficulty won at least half of the time, an untried one counting as
    // even: so it tries Hard first and steps down as it loses.
    int difficulty = 1;
    // If no difficulty qualifies, Easy stays chosen, however often it has been lost.
    for (int d = 3; d >= 1; --d) {
        const auto& record = casual_[d];
        const long wins = std::count(record.begin(), record.end(), true);
        // This is the same as twice the wins reaching the number of races. An empty record passes
        // (2 >= 2), a single loss fails (2 >= 3), one win in two passes (4 >= 4), and two wins in
        // six fail (6 >= 8). A difficulty that fails is not raced again until the car changes,
        // because its record gains no new results.
        if (2 * (wins + 1) >= static_cast<long>(record.size()) + 2) {
            difficulty = d;
            break;
        }
    }
    tap("SetRaceDistanceQuarterMile");
    static constexpr std::string_view kButtons[4] = {"", "GoToCasualRaceEasy", "GoToCasualRaceMedium",
                                                     "GoToCasualRaceHard"};
    race(kButtons[difficulty], difficulty);
}

// Each turn of the loop starts on the map and makes at most one race attempt or car purchase, so
// every decision uses a freshly read profile. The limits are checked between turns, and a run can
// therefore end somewhat past its hours.
CareerResult CareerRun::run() {
    runner_.start(firstScreen());
    perform(Kind::Wait, "", 0.1); // the first frames pay the first-start money
    if (!choosePace()) {
        line("the settings screen did not take the " +
             PlayerSettings::valueName(PlayerSettings::careerPace, s_.pace) + " pace");
        result_.minutes = clock_ / 60.0;
        return result_;
    }
    seenLoads_ = h_.screenLoads();
    // The list needs this first mark before the loop starts, because both the loop and raceStory
    // compare the story tier with its last entry.
    result_.tiers.push_back({1, 0.0, 0, 0, money()});
    const double limit = s_.hours * 3600.0;
    while (clock_ < limit) {
        if (h_.activeScreen() != kMap && !goTo("GoToMap", kMap)) {
            line("cannot get back to the map from " + h_.activeScreen());
            break;
        }
        sampleMoney();
        const int tier = storyTier();
        // A new tier is noticed on the turn after the win, so its time includes the way back to
        // the map. The mark holds running totals, from which careerMain takes differences.
        if (tier != result_.tiers.back().tier) {
            result_.tiers.push_back({tier, clock_ / 60.0, won_, lost_, money()});
            progress("story tier " + std::to_string(tier));
            char text[96];
            std::snprintf(text, sizeof text, "reached tier %d after %.1f min (won %d, lost %d)", tier,
                          clock_ / 60.0, won_, lost_);
            line(text);
        }
        // Tested after the new mark is added, so the goal tier gets its row in the curve, and
        // before the stuck test, so reaching the goal takes precedence.
        if (tier >= s_.untilTier) {
            result_.reached = true;
            break;
        }
        if (clock_ - lastProgress_ > s_.stuckSeconds) {
            result_.stuck = true;
            break;
        }
        takeGift();
        if (carNumber() == kNoCar || carTier() < tier) {
            if (!buyNextCar()) raceCasual();
            continue;
        }
        buyUpgrades();
        // A car below the story tier was dealt with above, so the other branch is for a car whose
        // tier is higher than the story's.
        if (carTier() == tier)
            raceStory();
        else
            raceCasual();
    }
    result_.minutes = clock_ / 60.0;
    result_.won = won_;
    result_.lost = lost_;
    return result_;
}

} // namespace

// Every call gets its own host and in-memory profile, so one career leaves nothing behind for the
// next.
CareerResult runCareer(const CareerSettings& settings, std::ostream& out) {
    CareerRun run(settings, out);
    return run.run();
}

int careerMain(int argc, const char* const* argv) {
    CareerSettings s;
    bool career = false;
    // Each entry holds the option's name, whether it takes a value, a handler and its help text. A
    // handler returns an empty string on success and the error message otherwise.
    const std::vector<Option> options = {
        {"--career", false,
         [&career](std::string_view) {
             career = true;
             return std::string();
         },
         "--career                 plays the whole game on its own screens and prints the curve"},
        {"--shift", true,
         [&s](std::string_view v) {
             const auto style = parseShiftStyle(v);
             if (!style) return "--shift: green, late or mixed, not '" + std::string(v) + "'";
             s.style = *style;
             return std::string();
         },
         "--shift green|late|mixed how the player shifts (default green)"},
        {"--seed", true, [&s](std::string_view v) { return readSeed("--seed", v, s.seed); },
         "--seed N                 seed of the game's and the driver's draws (default 1)"},
        {"--hours", true,
         [&s](std::string_view v) {
             std::string err = readPositive("--hours", v, s.hours);
             if (err.empty() && s.hours > 100.0) err = "--hours: at most 100";
             return err;
         },
         "--hours H                game hours before giving up (default 12)"},
        {"--until-tier", true,
         [&s](std::string_view v) { return readInt("--until-tier", v, 2, 6, s.untilTier); },
         "--until-tier N           stop when the story tier reaches N (default 6: the game won)"},
        {"--pace", true,
         [&s](std::string_view v) {
             const PlayerSettings::SettingRow& row = PlayerSettings::careerPace;
             // Accepts the settings table's own value names in lower case, so the option follows
             // that table and stores the matching number.
             for (std::int32_t p = row.minValue; p <= row.maxValue; ++p) {
                 std::string name = PlayerSettings::valueName(row, p);
                 // The cast matters: std::tolower is undefined for a negative value, which a plain
                 // char can hold.
                 for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
                 if (name == v) {
                     s.pace = p;
                     return std::string();
                 }
             }
             return "--pace: standard or long, not '" + std::string(v) + "'";
         },
         "--pace standard|long     the career pace chosen in the settings first (default standard)"},
        {"--verbose", false,
         [&s](std::string_view) {
             s.verbose = true;
             return std::string();
         },
         "--verbose                a line per race, purchase and gift"},
    };
    const std::string text = usage("dragsim --career", options,
                                   "Plays the whole game on its own screens with a simple strategy and "
                                   "prints the\nprogression curve; exits 1 when the player is stuck or runs "
                                   "out of time.\n");
    std::string err;
    if (const auto status = helpOrParse(argc, argv, options, text, err)) return *status;
    if (!err.empty() || !career) {
        std::fprintf(stderr, "dragsim: %s\n%s", err.c_str(), text.c_str());
        return 2;
    }

    std::cout << "Career with " << shiftStyleName(s.style) << " shifting, seed " << s.seed << ", "
              << PlayerSettings::valueName(PlayerSettings::careerPace, s.pace) << " pace"
              << ". Game minutes: the race screens as they run plus " << s.menuSeconds
              << " s for every menu screen.\n";
    std::cout << "    min  tier\n";
    const CareerResult r = runCareer(s, std::cout);

    std::cout << "\nProgression curve\n  tier  reached at min  took min  races won  lost\n";
    // Starts at 1 because tier 1 is the starting point and has no row. Marks at 0, 42.5 and 100
    // min with 0, 12 and 30 wins give one row that took 42.5 min with 12 wins and one that took
    // 57.5 min with 18.
    for (size_t i = 1; i < r.tiers.size(); ++i) {
        const TierMark& a = r.tiers[i - 1];
        const TierMark& b = r.tiers[i];
        std::cout << std::fixed << std::setprecision(1) << "  " << std::setw(4) << b.tier << std::setw(15)
                  << b.minutes << std::setw(10) << b.minutes - a.minutes << std::setw(11) << b.won - a.won
                  << std::setw(6) << b.lost - a.lost << "\n";
    }
    const bool won = !r.tiers.empty() && r.tiers.back().tier >= 6;
    std::cout << std::fixed << std::setprecision(1) << "played " << r.minutes << " min (" << r.minutes / 60.0
              << " h): " << r.won << " races won, " << r.lost << " lost; "
              << (won ? "the tier-5 boss beaten" : "tier " + std::to_string(r.tiers.back().tier) + " reached")
              << "\n";
    if (r.stuck) {
        std::cout << "stuck: no upgrade, car or story win for " << s.stuckSeconds / 60.0 << " game minutes\n";
        return 1;
    }
    if (!r.reached) {
        std::cout << "out of time: tier " << s.untilTier << " not reached in " << s.hours << " h\n";
        return 1;
    }
    // Output that cannot be written, for instance to a full disk, turns a successful run into exit
    // status 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace dragsim
