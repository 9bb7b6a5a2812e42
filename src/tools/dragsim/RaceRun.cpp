/*
 * Races two cars on the game's Race and Countdown from the command line, then prints the outcome
 * and can also tabulate, chart or record it. raceMain() parses and checks the options, tries the
 * race dry when a CSV or chart is wanted, and calls runRace(). That loads a screen whose
 * RaceScreen component builds the cars, race and countdown in onCreate(). Before each step
 * runRace() delivers the player's inputs; the host's step then drives the components. All of them
 * share one RaceState, whose samples and recording move into the RaceResult when the loop ends.
 */
#include "RaceRun.h"

#include <limits>
#include <memory>

#include "PhysicsRun.h"
#include "ReplayMode.h"
#include "SlipLines.h"
#include "Svg.h"
#include "race/Countdown.h"
#include "race/Race.h"
#include "vehicle/Car.h"

namespace dragsim {

namespace {

constexpr const char* kRaceScreen = "DragsimRace";
constexpr const char* kResultsScreen = "RaceResults";

/// What the run shares with the screen's components; outlives the screen.
struct RaceState {
    Args args;
    RaceArgs race;
    // Borrowed from the caller, who opens and closes it; null means no rows are written.
    std::FILE* csv = nullptr;
    // Declared before the countdown, which is built on a raw pointer to this race, so that the
    // countdown is destroyed first.
    std::shared_ptr<Race> raceObject;
    std::shared_ptr<Countdown> countdown;
    host::Ref<Car> player, opponent;
    bool placed = false;
    /// The race as a replay records it.
    RaceRecording recording;
    /// Each car's steps from the start to its line, on its own race clock, for --svg.
    std::vector<Sample> playerSamples, opponentSamples;
};

/// Writes the CSV row of a fixed step once both cars have moved.
class StepRecorder : public host::ComponentOf<StepRecorder> {
public:
    std::shared_ptr<RaceState> state;
    void onFixedStep() override {
        Car* p = state->player.get();
        Car* o = state->opponent.get();
        if (!p || !o) return;
        if (const Race* race = state->raceObject.get();
            state->args.svg && race && race->player && race->opponent) {
            // Keeps every step from the start, then one more after the driver has ended if its
            // clock has moved on. With the last sample at 12.48 s and a final raceTime of 12.50 s,
            // the 12.50 sample is added; the next step fails 12.50 < 12.50, so a stopped clock
            // adds no duplicates.
            auto keep = [](const BasicControls& driver, const Car& car, std::vector<Sample>& to) {
                if (driver.raceStarted &&
                    (to.empty() || !driver.raceEnded || to.back().time < driver.raceTime))
                    to.push_back({driver.raceTime, car.GetCurrentGearActual(), car.GetCurrentRPM(),
                                  car.GetCurrentSpeedKMH(), car.GetCurrentDistance()});
            };
            keep(*race->player, *p, state->playerSamples);
            keep(*race->opponent, *o, state->opponentSamples);
        }
        // Tested only after the sampling above, because --svg may be given without --csv.
        if (!state->csv) return;
        // The clock here is the host's and includes the countdown, unlike the race clock in the
        // chart samples. Seventeen significant digits let a distance be read back as the same
        // double.
        std::fprintf(state->csv, "%lld,%.9g,%d,%d,%d,%.17g,%d,%d,%d,%.17g\n",
                     static_cast<long long>(host().time().fixedStepCount()),
                     static_cast<double>(host().time().time()), p->GetCurrentGearActual(), p->GetCurrentRPM(),
                     p->GetCurrentSpeedKMH(), p->GetCurrentDistance(), o->GetCurrentGearActual(),
                     o->GetCurrentRPM(), o->GetCurrentSpeedKMH(), o->GetCurrentDistance());
    }
};

/// The race screen of the tool: sets up when the screen is created, as the story
/// race screen does, so the countdown counts from clock 0 and the levels are in place
/// before the cars prepare themselves; steps the race, then the countdown.
class RaceScreen : public host::ComponentOf<RaceScreen> {
public:
    std::shared_ptr<RaceState> state;

    void onCreate() override {
        RaceState& s = *state;
        // Made inside this hook, so the cars come after this component in the hook
        // order: player first, then the opponent, then the recorder.
        Car* player = placeCar(host(), s.args.car, s.args.levels);
        Car* opponent = player ? placeCar(host(), s.race.opponent, s.race.opponentLevels) : nullptr;
        // Leaves placed false and raceObject null, so onFixedStep() does nothing and runRace()
        // returns no result.
        if (!player || !opponent) return;
        s.player = player;
        s.opponent = opponent;
        s.raceObject =
            std::make_shared<Race>(s.args.distance, player, opponent, s.race.opponentTolerance, nullptr);
        s.countdown = std::make_shared<Countdown>(nullptr, s.raceObject.get());
        s.raceObject->proStart = s.race.proStart.has_value();
        s.raceObject->opponentReaction = s.race.opponentReaction.value_or(0.0);
        s.raceObject->Prepare();
        s.countdown->Begin();
        host().createObject("StepRecorder").addComponent<StepRecorder>().state = state;
        s.placed = true;
        RaceRecording& r = s.recording;
        r.kind = RaceRecording::kCasual;
        r.distance = s.args.distance;
        // Read when the component was constructed, before this hook placed the cars. Asking the
        // generator here instead would give its state after any draws made during the building.
        r.seed = seed;
        r.player.car = s.args.car;
        r.player.levels = s.args.levels;
        r.opponent.car = s.race.opponent;
        r.opponent.levels = s.race.opponentLevels;
        r.opponentTolerance = s.race.opponentTolerance;
        r.proStart = s.raceObject->proStart;
        r.opponentReaction = s.raceObject->opponentReaction;
        r.Begin(host());
    }

    void onFixedStep() override {
        if (!state->raceObject) return;
        state->raceObject->Step();
        state->countdown->Step();
        RaceState& s = *state;
        // Done inside the step because Finish() is handed both cars by reference: once the results
        // screen is loaded, the refs may no longer lead to them. The complete flag keeps it from
        // being taken twice.
        if (s.raceObject->finished && !s.recording.complete)
            s.recording.Finish(host(), *s.raceObject, *s.player, *s.opponent);
    }

    /// The random generator before the screen was built.
    std::uint64_t seed = host::Host::exists() ? host::current().random().state() : 0;
};

} // namespace

// The lambdas capture race by reference and write straight into it, so it must outlive the
// returned options. Each returns an empty string on success, otherwise the message to show.
std::vector<Option> raceOptions(Args& args, RaceArgs& race) {
    std::vector<Option> options;
    options.push_back({"--race", false, [](std::string_view) { return std::string(); },
                       "--race                   race the player's car against the opponent"});
    for (Option& o : physicsOptions(args)) {
        // The player shifts by --player-shift-rpm in a race.
        if (o.name == "--shift-rpm") {
            // The option stays in the list but refuses every value, so the user is pointed to the
            // right flag.
            o.apply = [](std::string_view) {
                return std::string("--shift-rpm is for the physics run; a race takes --player-shift-rpm");
            };
            o.help = "--shift-rpm N            (physics run only; see --player-shift-rpm)";
        }
        if (o.name == "--car") {
            Option alias = o;
            alias.name = "--player";
            alias.help = "--player default|TEMPLATE the player's car (same as --car)";
            options.push_back(std::move(alias));
        }
        if (o.name == "--no-shift") o.help = "--no-shift               the player never shifts up";
        if (o.name == "--csv")
            o.help = "--csv FILE|-             one row per fixed step: step,clock_s, then gear,rpm,kmh,m "
                     "of the player and of the opponent";
        options.push_back(std::move(o));
    }
    options.push_back({"--opponent", true,
                       [&race](std::string_view v) {
                           if (v.empty()) return std::string("--opponent needs a name");
                           race.opponent = std::string(v);
                           return std::string();
                       },
                       "--opponent default|TEMPLATE the opponent's car"});
    for (Option& o : levelOptions("--opponent-", race.opponentLevels)) options.push_back(std::move(o));
    options.push_back({"--opponent-tolerance", true,
                       [&race](std::string_view v) {
                           // Bounded so bestRPM + 700 - tolerance stays a sane whole number.
                           return readInt("--opponent-tolerance", v, -100000, 100000, race.opponentTolerance);
                       },
                       "--opponent-tolerance N   the opponent shifts above bestRPM + 700 - N (default 10)"});
    options.push_back(
        {"--pro-start", true,
         [&race](std::string_view v) {
             double rt = 0.0;
             std::string err = readNumber("--pro-start", v, -kEarliestPress, kLatestPress, rt);
             // Being optional, the value also says whether this is a pro start at all: --pro-start
             // 0 is one, with a press exactly at green.
             if (err.empty()) race.proStart = rt;
             return err;
         },
         "--pro-start RT           the player launches RT s after green (negative: a red light, "
         "from -3.15)"});
    options.push_back({"--opponent-rt", true,
                       [&race](std::string_view v) {
                           double rt = 0.0;
                           std::string err = readNumber("--opponent-rt", v, 0.0, kLatestPress, rt);
                           if (err.empty()) race.opponentReaction = rt;
                           return err;
                       },
                       "--opponent-rt RT         with --pro-start: the opponent leaves RT s after green "
                       "(default 0)"});
    options.push_back({"--player-shift-rpm", true,
                       [&race](std::string_view v) {
                           // Noted apart from the value, so that checkRaceArgs() can refuse the
                           // flag beside --no-shift even when the number given equals the default.
                           race.playerShiftRpmGiven = true;
                           return readInt("--player-shift-rpm", v, std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max(), race.playerShiftRpm);
                       },
                       "--player-shift-rpm N     the player presses shift-up while its RPM is above N "
                       "(default 5400)"});
    options.push_back(
        {"--record", true,
         [&race](std::string_view v) {
             if (v.empty() || v == "-") return std::string("--record needs a file name");
             race.record = std::string(v);
             return std::string();
         },
         "--record FILE            write the race as a replay file (dragsim --replay FILE runs it)"});
    return options;
}

std::string raceUsage(const std::vector<Option>& options) {
    std::string text = "usage: dragsim --race [options]\n"
                       "Races the player's car against the opponent as a race screen does: countdown,\n"
                       "start, both drivers, the finish and the 1.5 s pause before the results. Prints\n"
                       "player_time, opponent_time, winner, time100 and opponent_time100, then both\n"
                       "cars' time slips (rt, t60ft, t330ft, t660ft, trap660_kmh, t1000ft, et, trap_kmh;\n"
                       "the opponent's with opponent_) and margin_s. With --csv - the rows come first.\n";
    for (const Option& o : options) text += "  " + o.help + "\n";
    text += "  --help                   this text\n";
    return text;
}

// Checks combinations of options, which can only be judged after all of them are parsed, since
// they may come in any order. Returns the first conflict's message, or an empty string.
std::string checkRaceArgs(const Args& args, const RaceArgs& race) {
    if (race.playerShiftRpmGiven && args.noShiftGiven)
        return "--player-shift-rpm and --no-shift exclude each other";
    if (race.opponentReaction && !race.proStart)
        return "--opponent-rt needs --pro-start (without it both cars leave when the countdown ends)";
    if (race.record && (args.car == "default" || race.opponent == "default"))
        return "--record needs both cars named by their templates (a replay re-runs templates)";
    return "";
}

// Returns nullopt only when the cars could not be placed. A race stopped by the step limit still
// gives a result, with finished false, so callers must check both.
std::optional<RaceResult> runRace(host::Host& h, const Args& args, const RaceArgs& raceArgs, std::FILE* csv) {
    auto state = std::make_shared<RaceState>();
    state->args = args;
    state->race = raceArgs;
    state->csv = csv;
    // The race asks for this screen; loading it ends the race screen as in the game.
    h.registerScreen(kResultsScreen, [](host::Host&) {});
    // The state must be set here, before the onCreate() hook runs, because that hook dereferences
    // it.
    h.registerScreen(kRaceScreen, [state](host::Host& hh) {
        hh.createObject("RaceLevel").addComponent<RaceScreen>().state = state;
    });
    if (csv)
        std::fputs("step,clock_s,player_gear,player_rpm,player_kmh,player_m,"
                   "opponent_gear,opponent_rpm,opponent_kmh,opponent_m\n",
                   csv);
    h.loadScreen(kRaceScreen);
    if (!state->placed) return std::nullopt;

    RaceResult result;
    Race& race = *state->raceObject;
    // Pro start: the press comes at green + RT, green being the first step past "GO!".
    std::optional<double> press;
    if (raceArgs.proStart) {
        const float goEnd = state->countdown->showGoEndTime;
        const double dt = static_cast<double>(h.time().fixedDeltaTime());
        // A step landing exactly on the end of "GO!" is not yet green. With a step of 0.01 s and
        // showGoEndTime at 3.0, step 300 still counts as "GO!" and green is 301; a reaction of
        // -0.2 then puts the press at 2.81 s, before green.
        std::int64_t green = h.time().fixedStepCount() + 1;
        while (static_cast<float>(static_cast<double>(green) * dt) <= goEnd) ++green;
        press = static_cast<double>(green) * dt + *raceArgs.proStart;
    }
    while (!race.finished && result.steps < args.maxSteps) {
        // Delivered before the first step whose clock reaches it, as a platform would.
        if (press && *press <= BasicControls::StepClock(-1)) {
            // The race and the recording both get the exact press time, not that of the step; the
            // reset makes sure it is delivered once.
            race.PlayerPressGasAt(*press);
            state->recording.Note(h, RaceInput::Kind::PressGas, false, *press);
            press.reset();
        }
        // The shift decision sees the RPM the previous step left, as the player would.
        if (Car* p = state->player.get(); p && args.shift && p->GetCurrentRPM() > raceArgs.playerShiftRpm) {
            // The counter is compared across the press to learn whether this one counted as
            // perfect: from 2 to 3 records true, an unchanged 2 records false.
            const int before = Race::perfectShifts;
            race.PlayerPressShiftUp();
            state->recording.Note(h, RaceInput::Kind::PressShiftUp, Race::perfectShifts != before);
        } else {
            // Sent in every step without a press, so shift-up is not left held. The limit itself
            // does not press: with 5400 set, 5401 RPM presses and 5400 releases.
            race.PlayerReleaseShiftUp();
            state->recording.Note(h, RaceInput::Kind::ReleaseShiftUp);
        }
        h.stepOnce(); // one fixed step (race, countdown, player car, opponent car, recorder) and a frame
        ++result.steps;
    }
    // The times and the winner come from static members of Race, which the next race in the
    // process, such as the real one after a dry run, shares. They are copied here, and raceMain()
    // checks finished before printing.
    result.finished = race.finished;
    result.playerTime = Race::playerTime;
    result.opponentTime = Race::opponentTime;
    result.playerWon = Race::playerWon;
    result.time100 = Race::time100;
    result.opponentTime100 = Race::opponentTime100;
    result.playerSamples = std::move(state->playerSamples);
    result.opponentSamples = std::move(state->opponentSamples);
    result.slip = Race::lastSlip;
    result.recording = std::move(state->recording);
    return result;
}

int raceMain(int argc, const char* const* argv) {
    Args args;
    RaceArgs raceArgs;
    const std::vector<Option> options = raceOptions(args, raceArgs);
    std::string err;
    if (const auto status = helpOrParse(argc, argv, options, raceUsage(options), err)) return *status;
    if (err.empty()) err = checkRaceArgs(args, raceArgs);
    std::unique_ptr<host::Host> h;
    if (err.empty()) {
        h = makeHost(args.dt);
        // An unknown name is caught here as a usage error, status 2. "default" is exempt because
        // placeCar() builds that car instead of loading a template.
        for (const std::string* name : {&args.car, &raceArgs.opponent})
            if (err.empty() && *name != "default" && !h->hasTemplate(*name))
                err = "no car template named '" + *name + "'";
    }
    if (!err.empty()) {
        std::fprintf(stderr, "dragsim: %s\n%s", err.c_str(), raceUsage(options).c_str());
        return 2;
    }

    // As in the physics run: with a file to write, a dry race first, so a race that
    // cannot finish writes nothing.
    if (args.csv || args.svg) {
        Args dryArgs = args;
        dryArgs.svg.reset(); // no samples kept
        // A separate host keeps h unstepped for the real race. A trial without a result falls
        // through, so that the real run reports the missing car.
        std::unique_ptr<host::Host> dry = makeHost(args.dt);
        if (std::optional<RaceResult> trial = runRace(*dry, dryArgs, raceArgs, nullptr);
            trial && !trial->finished)
            return notFinished(args, "the player's car");
    }
    std::FILE* csv = nullptr;
    bool ownCsv = false;
    // Opened only after the dry race, because opening for writing empties an existing file.
    if (!openCsv(args, csv, ownCsv)) return 1;
    const std::optional<RaceResult> result = runRace(*h, args, raceArgs, csv);
    bool written = true;
    // Closing flushes the buffered rows, so a full disk can first show up here. The recorder in h
    // may still hold this pointer: h must not be stepped afterwards.
    if (ownCsv) written = std::fclose(csv) == 0;
    if (!result) {
        std::fprintf(stderr, "dragsim: a car template carries no car\n");
        return 1;
    }
    if (!written) {
        std::fprintf(stderr, "dragsim: could not finish writing '%s'\n", args.csv->c_str());
        return 1;
    }
    // Without --csv or --svg there was no dry race, so this is where a race that hit the step
    // limit is caught.
    if (!result->finished) return notFinished(args, "the player's car");
    if (args.svg) {
        const std::string title = args.car + " against " + raceArgs.opponent + ", " +
                                  std::to_string(static_cast<int>(args.distance)) + " m";
        const std::vector<ChartSeries> series = {
            {"player " + args.car, "#1f77b4", result->playerSamples},
            {"opponent " + raceArgs.opponent, "#d62728", result->opponentSamples}};
        if (std::string e = writeChartSvg(*args.svg, title, series); !e.empty()) {
            std::fprintf(stderr, "dragsim: %s\n", e.c_str());
            return 1;
        }
    }
    // Written before the result lines, so a failure here ends with status 1 and none of them
    // printed.
    if (raceArgs.record)
        if (std::string e = writeReplayFile(*raceArgs.record, result->recording); !e.empty()) {
            std::fprintf(stderr, "dragsim: %s\n", e.c_str());
            return 1;
        }
    printRaceLines(result->recording.outcome);
    const RaceSlip& slip = result->slip;
    printSlipLines("", slip.player, slip.Reaction(slip.player), "trap_kmh");
    printSlipLines("opponent_", slip.opponent, slip.Reaction(slip.opponent), "trap_kmh");
    printValue("margin_s", slip.MarginSeconds());
    // Output may still be buffered, so a failed write to standard output can surface only at this
    // flush and must reach the exit status.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace dragsim
