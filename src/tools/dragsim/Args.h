// Command line of dragsim: a table of options, each with a handler, so a new mode
// adds its flags as rows. Values are checked strictly (whole string, in range, finite);
// anything wrong is a usage error and nothing runs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vehicle/CarLevels.h"

namespace dragsim {

/// Most steps a run may take before it gives up (a car that cannot cover the distance);
/// --max-steps lowers it for one run.
inline constexpr std::int64_t kMaxSteps = 10'000'000;

/// Upgrade levels and gearing presets of one car, as the flags give them.
using Levels = CarLevels;

struct Args {
    std::string car = "default"; ///< "default" or a car template name
    double distance = 402.0;     ///< m, > 0
    double dt = 0.02;            ///< fixed step, s, > 0 (narrowed to single precision)
    bool shift = true;           ///< shift up above shiftRpm; --no-shift clears it
    int shiftRpm = 5400;         ///< RPM
    bool shiftRpmGiven = false, noShiftGiven = false;
    Levels levels;
    std::optional<std::string> csv; ///< file name, "-" for stdout
    std::optional<std::string> svg; ///< file name of a speed and RPM chart of the run
    /// Fixed steps the run may take before it gives up; 1 to 10,000,000.
    std::int64_t maxSteps = kMaxSteps;
};

/// One option: its name, whether it takes a value, and what it does with it. The
/// handler returns an error text, or "" when the value is fine.
struct Option {
    std::string name;
    bool takesValue;
    std::function<std::string(std::string_view value)> apply;
    std::string help; ///< one line for the usage text
};

/// Parses argv[1..] against `options`. Returns "" or the first error.
std::string parseOptions(int argc, const char* const* argv, const std::vector<Option>& options);

/// Strict number readers: the whole text must be the number. Return an error or "".
std::string readInt(std::string_view flag, std::string_view text, int lo, int hi, int& out);
std::string readPositive(std::string_view flag, std::string_view text, double& out);
/// A seed: a whole number from 0 up (the largest an int holds), as the modes' --seed takes it.
std::string readSeed(std::string_view flag, std::string_view text, std::uint64_t& out);
/// A plain decimal number from `lo` to `hi`, both included.
std::string readNumber(std::string_view flag, std::string_view text, double lo, double hi, double& out);

/// An option taking a whole number from 0 to `hi` into `field`.
Option levelOption(std::string name, int hi, std::int32_t& field, std::string help);
/// The seven level and preset options of one car, each named `prefix` + "engine",
/// "transmission", ... (prefix "--" for the driven car; another mode can add
/// "--opponent-" ones the same way).
std::vector<Option> levelOptions(const std::string& prefix, Levels& levels);

/// The physics mode's options, writing into `args`.
std::vector<Option> physicsOptions(Args& args);
/// Checks that go across options (after parseOptions). Returns "" or the error.
std::string checkPhysicsArgs(const Args& args);
/// What the physics run does, the default first lines of the usage text.
inline constexpr std::string_view kPhysicsRunAbout =
    "Runs one car from standstill in first gear at full throttle and prints a time slip\n"
    "(time, trap_kmh, time100, top_gear, then rt, t60ft, t330ft, t660ft, trap660_kmh,\n"
    "t1000ft, et, slip_trap_kmh). With --csv - the rows come first on stdout.\n";

/// The usage text of a mode: `about` says what it does (lines ending in a newline).
std::string usage(std::string_view program, const std::vector<Option>& options,
                  std::string_view about = kPhysicsRunAbout);

/// Whether argv[1..] asks for the usage text (--help or -h anywhere).
bool wantsHelp(int argc, const char* const* argv);

/// A mode's start: with --help prints `usageText` on stdout and returns exit status 0;
/// otherwise parses the options and returns nothing, leaving the first error (or "") in `err`.
std::optional<int> helpOrParse(int argc, const char* const* argv, const std::vector<Option>& options,
                               const std::string& usageText, std::string& err);

} // namespace dragsim
