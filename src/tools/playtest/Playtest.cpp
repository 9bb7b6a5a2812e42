/*
 * Reads the command line, then either hands over to the monkey or plays a script on a fresh host.
 * The script is parsed in full before the host exists, and its commands then run one by one
 * through the runner. Only the two wait commands run frames; the others act at once between
 * frames. The drive commands just store settings, which later frames read to work the shift and
 * gas buttons. A failed expectation is counted and the script goes on, while an error stops it.
 */
#include "playtest/Playtest.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ostream>

#include "content/Game.h"
#include "file/FileProfileStore.h"
#include "host/FloatText.h"
#include "hud/Cluster.h"
#include "playtest/Monkey.h"
#include "profile/ProfileCodec.h"
#include "race/RaceLevel.h"
#include "race/RaceLevelStory.h"
#include "state/ScreenNames.h"
#include "vehicle/Car.h"
#include "vehicle/ShiftLight.h"

namespace playtest {

namespace {

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

} // namespace

// Starts from the host's present load count, so screens loaded before the runner existed are not
// reported.
Runner::Runner(host::Host& h, std::ostream& out, std::ostream& err, std::function<std::string()> dumpProfile)
    : h_(h), out_(out), err_(err), dumpProfile_(std::move(dumpProfile)), seenLoads_(h.screenLoads()) {}

void Runner::start(const std::string& firstScreen) {
    if (!h_.hasScreen(firstScreen)) {
        err_ << "playtest: the game has no first screen named " << quoted(firstScreen) << "\n";
        return;
    }
    h_.loadScreen(firstScreen);
    reportScreen();
}

// An error ends the run at once with 1. Failed expectations let the remaining commands run and
// turn the status to 1 at the end.
int Runner::run(const std::vector<Command>& commands) {
    for (const Command& c : commands) {
        if (!execute(c)) return 1;
        reportScreen();
    }
    return failures_ == 0 ? 0 : 1;
}

// Compares load counts and not names, so loading the same screen again is reported too. Several
// loads between two calls give one line, for the screen that is active now.
void Runner::reportScreen() {
    if (h_.screenLoads() == seenLoads_) return;
    seenLoads_ = h_.screenLoads();
    out_ << "screen: " << h_.activeScreen() << "\n";
}

// Goes to the normal output, among the screen lines, and is counted; the command still returns
// true.
void Runner::fail(const Command& c, const std::string& what) {
    ++failures_;
    out_ << "FAIL line " << c.line << ": " << c.source << ": " << what << "\n";
}

// Does not touch the failure count: the caller returns false, and that alone makes the run end
// with 1.
void Runner::error(const Command& c, const std::string& what) {
    err_ << "playtest: line " << c.line << ": " << what << "\n";
}

// A missing object and an object without a button give the same message; a null result has already
// been reported.
host::Button* Runner::findButton(const Command& c) {
    host::GameObject* o = h_.find(c.name);
    host::Button* b = o ? o->getComponent<host::Button>() : nullptr;
    if (!b) error(c, "no button named " + quoted(c.name) + " on screen " + quoted(h_.activeScreen()));
    return b;
}

bool Runner::underFinger(host::Button& b) const {
    // The host gives a touch to the first button up from the topmost element hit.
    return h_.reachable(b);
}

host::Text* Runner::findText(const Command& c) {
    host::GameObject* o = h_.find(c.name);
    host::Text* t = o ? o->getComponent<host::Text>() : nullptr;
    if (!t) error(c, "no text named " + quoted(c.name) + " on screen " + quoted(h_.activeScreen()));
    return t;
}

// The order matters. The launch touch has to be queued before the tick that covers its moment, and
// the driver reads the HUD as that tick left it, so its press takes effect from the next frame on.
void Runner::frame() {
    launch();
    h_.tick(kFrameSeconds);
    if (afterTick) afterTick();
    drive();
    reportScreen();
}

// The scripted driver looks at the HUD as a player would and works the shift-up button.
void Runner::drive() {
    // With the mode off this returns before the button is looked at, so switching off neither
    // presses nor releases it.
    if (drive_ == DriveMode::Off || !ScreenNames::isRaceScreen(h_.activeScreen())) return;
    host::GameObject* buttonObject = h_.find("PlayerPressShiftUp");
    host::GameObject* carObject = h_.findWithTag("Player");
    host::Button* button = buttonObject ? buttonObject->getComponent<host::Button>() : nullptr;
    const Car* car = carObject ? carObject->getComponent<Car>() : nullptr;
    if (!button || !car || !buttonObject->activeInHierarchy()) return;

    const int rpm = car->GetCurrentRPM();
    bool want = false;
    switch (drive_) {
    case DriveMode::Perfect:
        want = Cluster::shiftGreen;
        break;
    case DriveMode::Late: {
        // 300 RPM past the first speed beyond the cluster's green window.
        // (In 64 bits: a template's extreme bestRPM puts the window at the end of the range.)
        const std::int64_t windowEnd = std::int64_t{ShiftLight::greenWindow(car->bestRPM).high} + 1;
        std::int64_t threshold = windowEnd + 300;
        // Keeps the threshold within the engine's reach. With a window ending at 7000, windowEnd
        // is 7001 and the threshold 7301; if the maximum is 7200, it is lowered to 7190.
        if (threshold > std::int64_t{car->GetMaximumRPM()} - 10)
            threshold = std::int64_t{car->GetMaximumRPM()} - 10;
        want = rpm >= threshold;
        break;
    }
    case DriveMode::Rpm:
        // Strictly above: with "rpm 6000" the button stays up at 6000 and goes down at 6001.
        want = rpm > driveRpm_;
        break;
    case DriveMode::Off:
        break;
    }
    // Acts only when the wanted state differs from the button's own, so holding it over many
    // frames makes a single press.
    if (want && !button->pressed())
        h_.invoke([button] { button->press(); });
    else if (!want && button->pressed())
        h_.invoke([button] { button->release(true); });
}

namespace {
/// The countdown of the race screen's race component, once it is built.
const Countdown* raceCountdown(host::Host& h) {
    // Either kind of race component may be running the race; the first one whose countdown exists
    // is used. Null means it is not built yet, and the launch tries again in the next frame.
    for (RaceLevel* l : h.componentsOf<RaceLevel>())
        if (l->countdown) return l->countdown.get();
    for (RaceLevelStory* l : h.componentsOf<RaceLevelStory>())
        if (l->countdown) return l->countdown.get();
    return nullptr;
}
/// A finger id of its own for the launch, apart from the ones a script's taps use.
constexpr int kLaunchFinger = 7;
} // namespace

// The launch finger taps the gas button, as a touch the platform stamps with its moment:
// the runner's platform clock is the game clock at the end of the coming frame.
void Runner::launch() {
    // Lifts the finger put down in the previous frame. This comes before every early return, so
    // the finger is lifted even when the screen has changed or the launch was switched off
    // meanwhile.
    if (liftLaunchFinger_) {
        h_.input().touchUp(kLaunchFinger, launchFingerAt_);
        liftLaunchFinger_ = false;
    }
    // One tap for each screen load: a race that is loaded again has a new count and gets its own
    // tap.
    if (!launchAfter_ || launchedInLoad_ == h_.screenLoads() || !ScreenNames::isRaceScreen(h_.activeScreen()))
        return;
    const Countdown* countdown = raceCountdown(h_);
    if (!countdown) return;
    // Green is the first fixed step whose clock is past the end of "GO!".
    const double dt = static_cast<double>(h_.time().fixedDeltaTime());
    // The division gives a starting guess, and the loop moves on to the first step strictly past
    // the end. With a step of 0.25 s and an end of 3.0 s the guess is 12, but 12 steps make
    // exactly 3.0, so green is step 13, at 3.25 s.
    double green = std::floor(static_cast<double>(countdown->showGoEndTime) / dt);
    while (static_cast<float>(green * dt) <= countdown->showGoEndTime) green += 1.0;
    // The offset may be negative: with green at 3.25 s and -0.1 the finger comes down at 3.15 s.
    const double press = green * dt + *launchAfter_;
    const double from = h_.time().timeAsDouble();
    // The coming tick covers the time from `from` to one frame later; a press beyond that is left
    // to the frame that contains it.
    if (press > from + kFrameSeconds) return; // a later frame
    host::GameObject* gas = h_.find("PlayerPressGas");
    const auto* rect = gas ? gas->getComponent<host::UiRect>() : nullptr;
    // Returns without marking the load as done, so a gas button that is not on screen yet is tried
    // again in the next frame.
    if (!rect || !gas->activeInHierarchy()) return;
    // Half the sum of two opposite corners is the centre; the UI scale turns it into the
    // coordinates that touches use.
    launchFingerAt_ = (rect->worldMin() + rect->worldMax()) * (0.5f * h_.screen().uiScale());
    h_.input().setPlatformNow(from + kFrameSeconds);
    // A moment that has already passed, for instance because the button appeared late, is stamped
    // with the start of this frame.
    h_.input().touchDown(kLaunchFinger, launchFingerAt_, std::max(press, from));
    launchedInLoad_ = h_.screenLoads();
    liftLaunchFinger_ = true;
}

// False means an error that has been reported and must stop the run. A failed expectation returns
// true.
bool Runner::execute(const Command& c) {
    using K = Command::Kind;
    switch (c.kind) {
    case K::Load:
        if (!h_.hasScreen(c.name)) {
            error(c, "the game has no screen named " + quoted(c.name));
            return false;
        }
        h_.invoke([&] { h_.loadScreen(c.name); });
        return true;
    case K::Tap:
    case K::Press:
    case K::Release: {
        host::Button* b = findButton(c);
        // Release skips the hit test below, so a finger put down earlier can still be lifted after
        // its button was hidden or covered.
        if (!b) return false;
        // A finger reaches only what is drawn and on top at the button's centre: a hidden
        // or covered button ignores the touch, as on a phone.
        if (c.kind != K::Release && !underFinger(*b)) {
            out_ << "note line " << c.line << ": " << c.name
                 << " is hidden or covered where a finger would touch it; nothing happens\n";
            return true;
        }
        // A tap presses and releases within one host pass, with no frame between. To have a button
        // held over some frames, a script uses press, wait and release.
        if (c.kind == K::Tap)
            h_.invoke([b] {
                b->press();
                b->release(true);
            });
        else if (c.kind == K::Press)
            h_.invoke([b] { b->press(); });
        else
            h_.invoke([b] { b->release(true); });
        return true;
    }
    case K::Wait: {
        // Rounds to the nearest whole frame: 2.5 s is 150 frames, 0.01 s is one, and 0.005 s is
        // none.
        const long frames = std::lround(c.seconds / kFrameSeconds);
        for (long i = 0; i < frames; ++i) frame();
        return true;
    }
    case K::WaitScreen: {
        const double timeout = c.hasTimeout ? c.seconds : kDefaultScreenTimeout;
        const long frames = std::lround(timeout / kFrameSeconds);
        // The screen is tested before each frame, so nothing runs when it is already active, and
        // waiting stops on the frame that brings it up.
        for (long i = 0; i < frames && h_.activeScreen() != c.name; ++i) frame();
        if (h_.activeScreen() != c.name)
            fail(c, "expected screen " + quoted(c.name) + " within " + host::floatText(float(timeout)) +
                        " s, still on " + quoted(h_.activeScreen()));
        return true;
    }
    case K::Drive:
        // The launch form changes only the launch time and leaves before the shift mode is
        // touched. Off is stored as an empty optional because 0 is a valid offset, a tap exactly
        // at green.
        if (c.launch) {
            launchAfter_ = c.launchOff ? std::nullopt : std::optional<double>(c.seconds);
            return true;
        }
        drive_ = c.drive;
        driveRpm_ = c.intValue;
        return true;
    case K::ExpectScreen:
        if (h_.activeScreen() != c.name)
            fail(c, "expected screen " + quoted(c.name) + ", got " + quoted(h_.activeScreen()));
        return true;
    case K::Show: {
        host::Text* t = findText(c);
        if (!t) return false;
        out_ << c.name << ": " << t->text << "\n";
        return true;
    }
    case K::ExpectText: {
        host::Text* t = findText(c);
        if (!t) return false;
        if (t->text != c.text) fail(c, "expected " + quoted(c.text) + ", got " + quoted(t->text));
        return true;
    }
    case K::ExpectShown: {
        // Shown: the object and all its parents are active (it is drawn and touched).
        host::GameObject* o = h_.find(c.name);
        if (!o) {
            error(c, "no object named " + quoted(c.name) + " on screen " + quoted(h_.activeScreen()));
            return false;
        }
        const bool shown = o->activeInHierarchy();
        // Any text but "yes" asks for hidden. The message gives the actual state, so a visible
        // object that should be hidden fails with "is shown".
        if (shown != (c.text == "yes")) fail(c, quoted(c.name) + (shown ? " is shown" : " is hidden"));
        return true;
    }
    case K::ExpectColor: {
        host::Text* t = findText(c);
        if (!t) return false;
        // Clamped before scaling, so values outside 0 to 1 count as the nearest end. A channel of
        // 0.5 becomes 127.5 and rounds to 128. The comparison with the script's numbers then
        // allows no tolerance.
        auto channel = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        const int got[4] = {channel(t->color.r), channel(t->color.g), channel(t->color.b),
                            channel(t->color.a)};
        if (!std::equal(got, got + 4, c.rgba)) {
            auto form = [](const int* v) {
                return std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]) + " " +
                       std::to_string(v[3]);
            };
            fail(c, "expected colour " + form(c.rgba) + ", got " + form(got));
        }
        return true;
    }
    case K::ExpectInt: {
        const std::int32_t v = h_.profile().readInt(c.name, 0);
        if (v != c.intValue) fail(c, "expected " + std::to_string(c.intValue) + ", got " + std::to_string(v));
        return true;
    }
    case K::ExpectFloat: {
        const float v = h_.profile().readFloat(c.name, 0.0f);
        // Fails only when both the values and their printed forms differ. Equal values pass
        // without being formatted.
        if (v != c.floatValue && host::floatText(v) != host::floatText(c.floatValue))
            fail(c, "expected " + host::floatText(c.floatValue) + ", got " + host::floatText(v));
        return true;
    }
    case K::SetInt:
        h_.profile().writeInt(c.name, c.intValue);
        return true;
    case K::SetFloat:
        h_.profile().writeFloat(c.name, c.floatValue);
        return true;
    case K::AdvanceClock:
        // Rounded to whole milliseconds, so 1.5 s moves the clock by 1500. No frame runs here; the
        // game notices in the next wait.
        h_.time().advanceUtcMillis(static_cast<std::int64_t>(std::llround(c.seconds * 1000.0)));
        return true;
    case K::Dump:
        // Calling an empty std::function would throw, so a runner built without a dump function
        // prints an empty object.
        out_ << (dumpProfile_ ? dumpProfile_() : std::string("{}")) << "\n";
        return true;
    }
    error(c, "unknown command");
    return false;
}

// Both callers ask this before they attach the store to the host, so a refused run leaves before
// the game is registered.
bool profileUsable(const Options& options, const FileProfileStore& store, std::ostream& err) {
    // A tool run would change nothing there, so it does not run at all.
    if (store.anotherCopyRunning()) {
        err << "playtest: " << store.target() << ": " << store.loadProblem() << "\n";
        return false;
    }
    // Without --profile the profile lives in memory on purpose; only a file's trouble is news.
    if (!options.profilePath.empty() && !store.loadProblem().empty())
        err << "playtest: " << store.loadProblem() << "\n";
    return true;
}

std::string usage() {
    return "usage: playtest [--seed N] [--profile FILE] SCRIPT\n"
           "       playtest --monkey MINUTES [--seed N] [--profile FILE]\n"
           "  Plays the game headless from SCRIPT, one command per line.\n"
           "  --seed N          seed of every random draw (default 1)\n"
           "  --profile FILE    profile file, created when absent (default: in memory only)\n"
           "  --monkey MINUTES  taps random buttons for MINUTES of game time, checking the\n"
           "                    profile after every tap\n";
}

// Stops at the first fault, and `options` may then be partly filled. An empty `problem` with a
// false result is the sign for help, so each real fault has to set a message.
bool parseArguments(const std::vector<std::string>& args, Options& options, std::string& problem) {
    bool haveScript = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-h" || a == "--help") {
            problem.clear();
            return false;
        }
        if (a == "--seed" || a == "--profile") {
            if (i + 1 >= args.size()) {
                problem = a + " needs a value";
                return false;
            }
            // Takes the next argument as the value whatever it looks like: "--profile --seed"
            // names a file "--seed".
            const std::string& v = args[++i];
            if (a == "--profile") {
                if (v.empty()) {
                    problem = "--profile needs a file name";
                    return false;
                }
                options.profilePath = v;
                continue;
            }
            // from_chars takes no sign or leading space for an unsigned type. The pointer test
            // refuses trailing text such as "12x", and `ec` reports a number too large for 64
            // bits.
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), options.seed);
            if (v.empty() || ec != std::errc() || p != v.data() + v.size()) {
                problem = "--seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'";
                return false;
            }
            continue;
        }
        if (a == "--monkey") {
            if (i + 1 >= args.size() || !parseMonkeyMinutes(args[i + 1], options.monkeyMinutes)) {
                problem = "--monkey needs a number of minutes above 0 and at most " +
                          std::to_string(int(kMaxMonkeyMinutes)) +
                          (i + 1 < args.size() ? ", not '" + args[i + 1] + "'" : std::string());
                return false;
            }
            ++i;
            continue;
        }
        // A lone "-" is not an option and is taken as the script path.
        if (a.size() > 1 && a[0] == '-') {
            problem = "unknown option '" + a + "'";
            return false;
        }
        if (haveScript) {
            problem = "more than one script given ('" + options.scriptPath + "' and '" + a + "')";
            return false;
        }
        options.scriptPath = a;
        haveScript = true;
    }
    // Checked after the loop, so the order of --monkey and a script does not matter. Minutes above
    // 0 serve as the mode flag, which works because the parser refuses 0.
    if (options.monkeyMinutes > 0.0) {
        if (haveScript) {
            problem = "--monkey plays without a script ('" + options.scriptPath + "' given)";
            return false;
        }
        return true;
    }
    if (!haveScript) {
        problem = "no script given";
        return false;
    }
    return true;
}

int runPlaytest(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.monkeyMinutes > 0.0) return runMonkeyGame(options, out, err);
    std::string text, why;
    // Reading and parsing come before the store is opened, so a bad script never gets near the
    // profile file.
    if (!readScriptFile(options.scriptPath, text, why)) {
        err << "playtest: cannot read the script '" << options.scriptPath << "': " << why << "\n" << usage();
        return 2;
    }

    std::vector<Command> commands;
    std::vector<ScriptError> errors;
    if (!parseScript(text, commands, errors)) {
        // Reports every malformed line and not just the first, then leaves without running any
        // command.
        for (const ScriptError& e : errors)
            err << "playtest: " << options.scriptPath << ": line " << e.line << ": " << e.message << "\n";
        return 1;
    }

    host::Host h;
    h.random().reseed(options.seed);
    FileProfileStore store(options.profilePath, &h.log());
    if (!profileUsable(options, store, err)) return 2;
    h.setProfile(&store);
    registerGame(h);

    // The dump function holds a reference to the store and reads its values in memory, so it shows
    // changes that may not have reached the file.
    Runner runner(h, out, err, [&store] { return ProfileCodec::encode(store.memory().values()); });
    runner.start(firstScreen());
    const int status = runner.run(commands);
    // The file must hold what the script left, whatever the frame loop saved already.
    if (!options.profilePath.empty() && !store.flush()) {
        // A failed save gives 1 even when every command held. Both ways out detach the store,
        // which is destroyed before the host.
        err << "playtest: could not save the profile to '" << options.profilePath << "'\n";
        h.setProfile(nullptr);
        return 1;
    }
    h.setProfile(nullptr);
    return status;
}

int playtestMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    std::string problem;
    if (!parseArguments(args, options, problem)) {
        // Asking for help is a success: usage goes to the normal output with status 0. A real
        // fault prints its message and the usage on `err` and gives 2.
        if (problem.empty()) {
            out << usage();
            return 0;
        }
        err << "playtest: " << problem << "\n" << usage();
        return 2;
    }
    return runPlaytest(options, out, err);
}

} // namespace playtest
