/*
 * Turns the text of a playtest script into a list of checked commands. readScriptFile loads the
 * bytes; parseScript then cuts them into lines, strips each one, looks its first word up in the
 * command table and hands the remainder to parseArguments, which fills in the Command. Problems
 * travel as strings, an empty one meaning success, so a bad line is recorded with its number and
 * parsing goes on with the next. The helpers pass views into the caller's text, while a finished
 * Command holds its own copies and may outlive that text.
 */
#include "playtest/Script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace playtest {

namespace {

// '\r' counts as a blank so that stripLine removes it from CRLF line ends; '\n' is not needed
// because parseScript splits on it first.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The line without its comment and without blanks at either end.
std::string_view stripLine(std::string_view line) {
    // The cut comes before the trimming: "tap Go # start" becomes "tap Go ", and the loops below
    // then drop the blank left at the end.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || isBlank(line[i - 1]))) {
            line = line.substr(0, i);
            break;
        }
    while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
    return line;
}

// Takes the next blank-separated word off the front of `rest`.
std::string_view nextWord(std::string_view& rest) {
    while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
    size_t end = 0;
    while (end < rest.size() && !isBlank(rest[end])) ++end;
    std::string_view word = rest.substr(0, end);
    // Skipping the blanks after the word as well lets callers use rest.empty() to detect surplus
    // arguments. When nothing is left the returned word is empty, which callers treat as a missing
    // argument.
    rest.remove_prefix(end);
    while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
    return word;
}

// Succeeds only if the whole word is a number that fits T: for a 32-bit integer, "12x" and "3.5"
// leave characters unread and 2147483648 is out of range. Floating-point types also accept "inf"
// and "nan", hence the isfinite checks on seconds in parseArguments.
template <class T> bool parseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    // std::from_chars does not accept a leading plus sign, so "+5" is passed on as "5".
    if (s.front() == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

std::string tooLong(std::string_view seconds) {
    // The cast prints the limit as 3600, where to_string on the double would give 3600.000000.
    return "waits last at most " + std::to_string(int(kMaxWaitSeconds)) + " seconds of game time, not " +
           std::string(seconds);
}

struct CommandShape {
    Command::Kind kind;
    const char* usage;
};

// Built on the first call and shared afterwards. The keys are views of string literals, so they
// stay valid for the whole run. A new command needs an entry here and a case for its kind in
// parseArguments.
const std::map<std::string_view, CommandShape>& commandTable() {
    using K = Command::Kind;
    static const std::map<std::string_view, CommandShape> table = {
        {"load", {K::Load, "load SCREEN"}},
        {"tap", {K::Tap, "tap NAME"}},
        {"press", {K::Press, "press NAME"}},
        {"release", {K::Release, "release NAME"}},
        {"wait", {K::Wait, "wait SECONDS"}},
        {"wait-screen", {K::WaitScreen, "wait-screen SCREEN [TIMEOUT]"}},
        {"drive", {K::Drive, "drive perfect|late|rpm N|off|launch SECONDS|launch off"}},
        {"expect-screen", {K::ExpectScreen, "expect-screen SCREEN"}},
        {"show", {K::Show, "show NAME"}},
        {"expect-text", {K::ExpectText, "expect-text NAME TEXT"}},
        {"expect-shown", {K::ExpectShown, "expect-shown NAME yes|no"}},
        {"expect-color", {K::ExpectColor, "expect-color NAME R G B A"}},
        {"expect-int", {K::ExpectInt, "expect-int KEY VALUE"}},
        {"expect-float", {K::ExpectFloat, "expect-float KEY VALUE"}},
        {"set-int", {K::SetInt, "set-int KEY VALUE"}},
        {"set-float", {K::SetFloat, "set-float KEY VALUE"}},
        {"advance-clock", {K::AdvanceClock, "advance-clock SECONDS"}},
        {"dump", {K::Dump, "dump"}},
    };
    return table;
}

// Parses the arguments of one command; returns "" or what is wrong.
std::string parseArguments(Command& c, std::string_view rest) {
    using K = Command::Kind;
    // Cases take words off the front of rest and, except for expect-text, refuse anything left
    // over. After a fault c may be half filled, so the caller must drop it.
    switch (c.kind) {
    case K::Load:
    case K::Tap:
    case K::Press:
    case K::Release:
    case K::ExpectScreen:
    case K::Show: {
        c.name = std::string(nextWord(rest));
        if (c.name.empty()) return "missing argument";
        if (!rest.empty()) return "unexpected text after the name: '" + std::string(rest) + "'";
        return "";
    }
    case K::Wait:
    case K::AdvanceClock: {
        std::string_view w = nextWord(rest);
        if (w.empty()) return "missing the number of seconds";
        if (!rest.empty()) return "unexpected text after the seconds: '" + std::string(rest) + "'";
        if (!parseNumber(w, c.seconds) || !std::isfinite(c.seconds))
            return "not a number: '" + std::string(w) + "'";
        if (c.kind == K::Wait && c.seconds < 0.0) return "cannot wait a negative time";
        if (c.kind == K::Wait && c.seconds > kMaxWaitSeconds) return tooLong(w);
        // A negative advance is accepted, so the limit applies to the magnitude. That limit is
        // 3155760000, too big for a 32-bit integer, hence the 64-bit cast in the message.
        if (c.kind == K::AdvanceClock && std::fabs(c.seconds) > kMaxClockSeconds)
            return "the clock moves at most " + std::to_string(std::int64_t(kMaxClockSeconds)) +
                   " seconds at once, not " + std::string(w);
        return "";
    }
    case K::WaitScreen: {
        c.name = std::string(nextWord(rest));
        if (c.name.empty()) return "missing the screen name";
        std::string_view w = nextWord(rest);
        if (!rest.empty()) return "unexpected text after the timeout: '" + std::string(rest) + "'";
        // Without a timeout seconds stays 0, so hasTimeout is what distinguishes that from an
        // explicit "wait-screen Race 0".
        if (!w.empty()) {
            if (!parseNumber(w, c.seconds) || !std::isfinite(c.seconds) || c.seconds < 0.0)
                return "timeout is not a number of seconds: '" + std::string(w) + "'";
            if (c.seconds > kMaxWaitSeconds) return tooLong(w);
            c.hasTimeout = true;
        }
        return "";
    }
    case K::Drive: {
        std::string_view mode = nextWord(rest);
        if (mode == "perfect")
            c.drive = DriveMode::Perfect;
        else if (mode == "late")
            c.drive = DriveMode::Late;
        else if (mode == "off")
            c.drive = DriveMode::Off;
        else if (mode == "launch") {
            // c.drive keeps its default Off here, the same value "drive off" gives, so users of
            // the command must check launch before drive.
            c.launch = true;
            std::string_view w = nextWord(rest);
            if (w == "off")
                c.launchOff = true;
            else if (w.empty() || !parseNumber(w, c.seconds) || !std::isfinite(c.seconds) ||
                     std::abs(c.seconds) > 60.0)
                return "drive launch needs seconds after green (-60 to 60) or off: '" + std::string(w) + "'";
        } else if (mode == "rpm") {
            c.drive = DriveMode::Rpm;
            std::string_view w = nextWord(rest);
            if (w.empty()) return "drive rpm needs the RPM";
            if (!parseNumber(w, c.intValue)) return "not a whole RPM: '" + std::string(w) + "'";
        } else if (mode.empty())
            return "missing the mode";
        else
            return "unknown drive mode '" + std::string(mode) + "'";
        // Shared by every mode, so "drive perfect now" and "drive rpm 5000 fast" are both refused
        // here.
        if (!rest.empty()) return "unexpected text after the mode: '" + std::string(rest) + "'";
        return "";
    }
    case K::ExpectText: {
        c.name = std::string(nextWord(rest));
        if (c.name.empty()) return "missing the text's name";
        c.text = std::string(rest); // may be empty: the text is expected to be empty
        return "";
    }
    case K::ExpectShown: {
        c.name = std::string(nextWord(rest));
        if (c.name.empty()) return "missing the object's name";
        c.text = std::string(nextWord(rest));
        if (c.text != "yes" && c.text != "no") return "expected yes or no after the name";
        if (!rest.empty()) return "unexpected text after yes or no: '" + std::string(rest) + "'";
        return "";
    }
    case K::ExpectColor: {
        c.name = std::string(nextWord(rest));
        for (int& channel : c.rgba) {
            std::string_view w = nextWord(rest);
            if (w.empty()) return "needs a name and four channels 0 to 255";
            // The channel is parsed as a full int before the range test, so 256 is refused rather
            // than wrapped to 0.
            if (!parseNumber(w, channel) || channel < 0 || channel > 255)
                return "not a channel 0 to 255: '" + std::string(w) + "'";
        }
        if (c.name.empty()) return "needs a name and four channels 0 to 255";
        if (!rest.empty()) return "unexpected text after the colour: '" + std::string(rest) + "'";
        return "";
    }
    case K::ExpectInt:
    case K::SetInt:
    case K::ExpectFloat:
    case K::SetFloat: {
        c.name = std::string(nextWord(rest));
        std::string_view w = nextWord(rest);
        if (c.name.empty() || w.empty()) return "needs a key and a value";
        if (!rest.empty()) return "unexpected text after the value: '" + std::string(rest) + "'";
        bool isInt = c.kind == K::ExpectInt || c.kind == K::SetInt;
        // The kind picks the field: "set-int coins 5" fills intValue and "set-float coins 5" fills
        // floatValue, the other staying 0.
        if (isInt ? !parseNumber(w, c.intValue) : !parseNumber(w, c.floatValue))
            return std::string(isInt ? "not a 32-bit integer: '" : "not a number: '") + std::string(w) + "'";
        return "";
    }
    case K::Dump:
        if (!rest.empty()) return "dump takes no argument";
        return "";
    }
    return "unknown command";
}

} // namespace

bool readScriptFile(const std::string& path, std::string& text, std::string& problem) {
    // Scripts are a few kilobytes; this keeps a wrong argument (a disk image) from filling memory.
    constexpr std::uintmax_t kMaxScriptBytes = 16 * 1024 * 1024;
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing, so it ends as a
    // message in problem.
    const fs::file_status st = fs::status(path, ec);
    if (ec) {
        problem = ec.message();
        return false;
    }
    if (fs::is_directory(st)) {
        problem = "it is a folder, not a script";
        return false;
    }
    // Only regular files are measured. On failure file_size returns the largest uintmax_t, which
    // passes the comparison, so !ec is tested after it to keep a failed query from being reported
    // as too large.
    if (fs::is_regular_file(st) && fs::file_size(path, ec) > kMaxScriptBytes && !ec) {
        problem = "it is too large to be a script";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        problem = "it cannot be opened";
        return false;
    }
    std::stringstream all;
    // An empty file sets the fail state on all, not on file, so it still counts as read and gives
    // empty text.
    all << file.rdbuf();
    if (file.bad()) {
        problem = "it cannot be read";
        return false;
    }
    text = all.str();
    return true;
}

// Appends to both vectors without clearing them; the result covers this call only.
bool parseScript(std::string_view text, std::vector<Command>& commands, std::vector<ScriptError>& errors) {
    int lineNo = 0;
    bool ok = true;
    // For "dump\nwait 2" (11 characters) pos goes 0, 5, 12 and the loop ends. After a final
    // newline pos equals the size, giving one more empty line, which is skipped.
    for (size_t pos = 0; pos <= text.size();) {
        size_t nl = text.find('\n', pos);
        size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank lines are skipped, so numbers match the script as an editor shows
        // it.
        ++lineNo;
        std::string_view line = stripLine(raw);
        if (line.empty()) continue;
        std::string_view rest = line;
        std::string_view word = nextWord(rest);
        auto it = commandTable().find(word);
        if (it == commandTable().end()) {
            errors.push_back({lineNo, "unknown command '" + std::string(word) + "'"});
            ok = false;
            continue;
        }
        Command c;
        c.kind = it->second.kind;
        c.line = lineNo;
        c.source = std::string(line);
        std::string problem = parseArguments(c, rest);
        if (!problem.empty()) {
            // A bare "wait" yields "missing the number of seconds (usage: wait SECONDS)".
            errors.push_back({lineNo, problem + " (usage: " + it->second.usage + ")"});
            ok = false;
            continue;
        }
        commands.push_back(std::move(c));
    }
    return ok;
}

} // namespace playtest
