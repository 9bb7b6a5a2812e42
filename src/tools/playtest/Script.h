// Playtest scripts: one command per line, a name then its arguments. A text argument
// is the rest of the line. A "#" at the start of a line or after a blank starts a
// comment (so a text such as "No#1" keeps its "#"). Blank lines are skipped.
//
// Commands (see Playtest.h for what each does):
//   load SCREEN                  tap NAME        press NAME        release NAME
//   wait SECONDS                 wait-screen SCREEN [TIMEOUT]
//   drive perfect|late|rpm N|off expect-screen SCREEN              show NAME
//   expect-text NAME TEXT        expect-color NAME R G B A         expect-int KEY VALUE
//   expect-float KEY VALUE
//   set-int KEY VALUE            set-float KEY VALUE               advance-clock SECONDS
//   dump
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace playtest {

/// Longest wait or wait-screen timeout, in seconds of game time (an hour): any longer is
/// a typo, and frame counts stay far inside their type.
inline constexpr double kMaxWaitSeconds = 3600.0;
/// Furthest advance-clock moves the wall clock at once, in seconds (about 100 years).
inline constexpr double kMaxClockSeconds = 100.0 * 365.25 * 24.0 * 3600.0;

/// How the scripted driver works the shift-up button in races.
enum class DriveMode { Off, Perfect, Late, Rpm };

struct Command {
    enum class Kind {
        Load,
        Tap,
        Press,
        Release,
        Wait,
        WaitScreen,
        Drive,
        ExpectScreen,
        Show,
        ExpectText,
        ExpectShown,
        ExpectColor,
        ExpectInt,
        ExpectFloat,
        SetInt,
        SetFloat,
        AdvanceClock,
        Dump,
    };
    Kind kind = Kind::Dump;
    int line = 0;              ///< 1-based line in the script
    std::string source;        ///< the line as written, without its comment
    std::string name;          ///< screen, object or profile key
    std::string text;          ///< expect-text: the expected string
    double seconds = 0.0;      ///< wait, wait-screen timeout, advance-clock
    bool hasTimeout = false;   ///< wait-screen was given a timeout
    std::int32_t intValue = 0; ///< expect-int, set-int; drive rpm: the RPM
    /// drive launch: this line sets the launch (seconds after green in `seconds`), or
    /// clears it with `launchOff`; the shift mode stays as it was.
    bool launch = false, launchOff = false;
    int rgba[4] = {0, 0, 0, 0}; ///< expect-color: 8-bit channels
    float floatValue = 0.0f;    ///< expect-float, set-float
    DriveMode drive = DriveMode::Off;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

/// Reads a script file into `text`. On a fault (missing, unreadable, a folder, far too
/// large to be a script) returns false with the reason in `problem`.
bool readScriptFile(const std::string& path, std::string& text, std::string& problem);

/// Parses a whole script. Every faulty line is reported; `commands` holds the good ones.
/// Returns true when there was no fault.
bool parseScript(std::string_view text, std::vector<Command>& commands, std::vector<ScriptError>& errors);

} // namespace playtest
