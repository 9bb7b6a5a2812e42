// playtest: plays the real game headless from a script, as a player would.
//
//   playtest [--seed N] [--profile FILE] SCRIPT
//   playtest --monkey MINUTES [--seed N] [--profile FILE]
//
// The game is the real one (registerGame, first screen from firstScreen()); every
// random draw comes from the host's generator seeded with N (default 1); the profile
// is the durable file store at FILE (created fresh when absent; without --profile
// the profile lives in memory and nothing is written). Time is game time: the runner
// drives the host with frames of 1/60 s, and every fixed step runs as in the game.
//
// Commands (script syntax in Script.h):
//   load SCREEN           loads SCREEN as the game does; it is active when the next line runs
//   tap NAME              presses and releases the button on the object NAME (a finger tap);
//                         a button that is hidden, covered at its centre or not interactable
//                         ignores it, as on a phone (a hidden or covered one prints a note)
//   press / release NAME  puts a finger down on the button, or lifts it
//   wait SECONDS          runs the game for that much game time (whole frames of 1/60 s;
//                         at most an hour)
//   wait-screen SCREEN [TIMEOUT]  runs until SCREEN is active (default timeout 120 s, at
//                         most an hour); a timeout is a failed expectation
//   drive MODE            from now on, in every race, works the shift-up button each frame:
//                         perfect: held while the cluster shows green (Cluster::shiftGreen);
//                         late: held from 300 RPM past the end of the green window (or, for an
//                         engine that cannot rev that far, from 10 RPM below its maximum);
//                         rpm N: held above N RPM; off: leaves it alone. Otherwise released.
//                         The gas needs no driver: the countdown presses it.
//   drive launch SECONDS  with pro start: in every race a finger taps the gas button that
//                         long after green (the step the countdown starts the race; a
//                         negative time taps before it: a red light), timestamped within
//                         its frame as a platform would; "drive launch off" stops it.
//                         The shift mode stays as it was.
//   expect-screen SCREEN  the active screen is SCREEN
//   show NAME             prints "NAME: " and the current string of the text on object NAME
//   expect-text NAME TEXT the text on object NAME reads TEXT exactly (TEXT may be empty)
//   expect-color NAME R G B A  the text on object NAME is drawn in that colour (8-bit
//                         channels): how a script sees a best time turn green
//   expect-int KEY VALUE / expect-float KEY VALUE   the profile holds VALUE under KEY (a
//                         float holds when it reads the same in the game's number form,
//                         7 significant digits; an absent key reads as 0)
//   set-int KEY VALUE / set-float KEY VALUE   writes the profile
//   advance-clock SECONDS moves the UTC wall clock (the timed gift reads it)
//   dump                  prints the profile as JSON
//
// Taps, presses and releases go through the host the way a platform delivers a finger
// on a button: as one host pass (Host::invoke) calling Button::press / Button::release,
// so a screen load a handler asks for happens when the handler returns. Before a press
// the runner checks, with the host's own hit test at the button's centre, that a finger
// there would reach this button (drawn, on top), so a HUD that is not drawn fails.
//
// Output: one "screen: NAME" line per screen change, "FAIL line N: ..." per failed
// expectation (expected and actual value), and what show and dump print. An unknown
// command, a malformed line, or a missing button or text is an error with its line
// number and stops the run. Exit status: 0 when every line ran and held, 1 otherwise
// (a profile that could not be saved at the end among them), 2 for bad arguments
// (usage on stderr; a script that cannot be read, a folder given as the script) and
// for a profile that another copy of the game is using.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "host/Host.h"
#include "playtest/Script.h"

class FileProfileStore;

namespace playtest {

/// Frame length the runner drives the host with, in seconds (60 Hz).
inline constexpr double kFrameSeconds = 1.0 / 60.0;
/// How long wait-screen waits without a timeout, in seconds of game time.
inline constexpr double kDefaultScreenTimeout = 120.0;

/// Runs script commands on a host that already has the game registered.
class Runner {
public:
    /// `dumpProfile` gives the profile's JSON text for `dump`.
    Runner(host::Host& h, std::ostream& out, std::ostream& err, std::function<std::string()> dumpProfile);

    /// Loads the first screen (as the game starts) and reports it.
    void start(const std::string& firstScreen);
    /// Runs every command in order. Returns 0 when all ran and held, 1 otherwise.
    int run(const std::vector<Command>& commands);

    /// Called after every frame's tick (a platform mixes and records its sound there).
    std::function<void()> afterTick;

    /// Failed expectations so far.
    int failures() const { return failures_; }
    DriveMode driveMode() const { return drive_; }

private:
    bool execute(const Command& c); // false: an error that stops the run
    void frame();
    void drive();
    void launch();
    void reportScreen();
    void fail(const Command& c, const std::string& what);
    void error(const Command& c, const std::string& what);
    host::Button* findButton(const Command& c);
    host::Text* findText(const Command& c);
    bool underFinger(host::Button& b) const;

    host::Host& h_;
    std::ostream& out_;
    std::ostream& err_;
    std::function<std::string()> dumpProfile_;
    DriveMode drive_ = DriveMode::Off;
    std::int32_t driveRpm_ = 0;
    /// drive launch: seconds after green, the screen load it last tapped in, and a finger
    /// to lift in the next frame.
    std::optional<double> launchAfter_;
    int launchedInLoad_ = -1;
    bool liftLaunchFinger_ = false;
    host::Vec2 launchFingerAt_;
    int failures_ = 0;
    int seenLoads_ = -1;
};

struct Options {
    std::uint64_t seed = 1;
    std::string profilePath; ///< "" keeps the profile in memory
    std::string scriptPath;
    /// Above 0: instead of a script, the monkey taps random buttons for that many
    /// minutes of game time (see Monkey.h).
    double monkeyMinutes = 0.0;
};

/// Checks the profile a tool run opened: false, with the reason on `err`, when another
/// copy of the game holds it (the run then exits 2); load problems of a --profile file
/// are printed and the run goes on.
bool profileUsable(const Options& options, const FileProfileStore& store, std::ostream& err);

/// Parses the command line. On a fault returns false with a message in `problem`
/// (empty for --help).
bool parseArguments(const std::vector<std::string>& args, Options& options, std::string& problem);
std::string usage();

/// The whole tool: the game on a fresh headless host, the profile, the script.
/// Returns the exit status (0, 1 or 2).
int runPlaytest(const Options& options, std::ostream& out, std::ostream& err);

/// Command-line entry: arguments without the program name.
int playtestMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace playtest
