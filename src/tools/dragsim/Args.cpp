/*
 * Turns argv into settings through a table of options: parseOptions finds the row for each
 * argument and hands the value to that row's handler, which checks it and writes it into the
 * caller's settings. The number readers write their output only after their own checks pass, so a
 * failed read leaves the old value. Handlers hold the settings by reference, so the settings must
 * outlive the option list. Conflicts between options are left to checkPhysicsArgs, which has to
 * run after parsing.
 */
#include "Args.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace dragsim {

std::string parseOptions(int argc, const char* const* argv, const std::vector<Option>& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const Option* found = nullptr;
        // The search does not stop at a match, so of two rows with the same name the later one
        // wins.
        for (const Option& o : options)
            if (o.name == arg) found = &o;
        if (!found) return "unknown option '" + std::string(arg) + "'";
        std::string_view value;
        if (found->takesValue) {
            if (i + 1 >= argc) return std::string(arg) + " needs a value";
            // The next argument is the value even if it starts with a dash, which "--csv -" and
            // negative numbers rely on. Advancing i here keeps the loop from reading it again as
            // an option.
            value = argv[++i];
        }
        // Parsing stops at the first error, but what earlier options wrote stays written.
        if (std::string err = found->apply(value); !err.empty()) return err;
    }
    return "";
}

std::string readInt(std::string_view flag, std::string_view text, int lo, int hi, int& out) {
    int v = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and takes no leading '+'. It reports overflow through ec and
    // leaves p at the first unread character, so "12x" fails because p stops at the x.
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || p != end)
        return std::string(flag) + ": '" + std::string(text) + "' is not a whole number";
    if (v < lo || v > hi)
        return std::string(flag) + ": " + std::string(text) + " is outside " + std::to_string(lo) + " to " +
               std::to_string(hi);
    out = v;
    return "";
}

namespace {
// Plain decimal only: digits with an optional point and exponent, no spaces, no "inf",
// "nan" or hex (strtod alone would take them).
bool isDecimal(std::string_view t) {
    // Digits before and after the point are counted together, so "5." and ".5" pass while "." and
    // "+" fail.
    size_t i = 0, digits = 0;
    auto run = [&] {
        size_t n = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++n;
        return n;
    };
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    digits += run();
    if (i < t.size() && t[i] == '.') {
        ++i;
        digits += run();
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        // An exponent sign or letter with no digit after it, as in "1e" or "1e+", is refused.
        if (run() == 0) return false;
    }
    return i == t.size();
}
} // namespace

std::string readSeed(std::string_view flag, std::string_view text, std::uint64_t& out) {
    // Read as an int with a lower limit of 0, so a negative number is refused before the cast
    // could turn it into a huge unsigned one.
    int seed = 0;
    std::string err = readInt(flag, text, 0, std::numeric_limits<int>::max(), seed);
    if (err.empty()) out = static_cast<std::uint64_t>(seed);
    return err;
}

std::string readPositive(std::string_view flag, std::string_view text, double& out) {
    // strtod rather than from_chars: not every standard library we build with has the
    // floating-point from_chars. The text was checked to be plain decimal first.
    double v = 0.0;
    // strtod needs a terminated string, which a string_view does not promise, hence the copy.
    if (isDecimal(text)) v = std::strtod(std::string(text).c_str(), nullptr);
    // "1e999" is plain decimal but overflows to infinity, so the result needs the finite check as
    // well.
    if (!isDecimal(text) || !std::isfinite(v))
        return std::string(flag) + ": '" + std::string(text) + "' is not a number";
    if (!(v > 0.0)) return std::string(flag) + ": must be above 0";
    out = v;
    return "";
}

std::string readNumber(std::string_view flag, std::string_view text, double lo, double hi, double& out) {
    double v = 0.0;
    if (isDecimal(text)) v = std::strtod(std::string(text).c_str(), nullptr);
    if (!isDecimal(text) || !std::isfinite(v))
        return std::string(flag) + ": '" + std::string(text) + "' is not a number";
    if (v < lo || v > hi) {
        // %g writes at most 13 characters for a double here, so both limits and the words fit well
        // inside 96.
        char range[96];
        std::snprintf(range, sizeof range, " is outside %g to %g", lo, hi);
        return std::string(flag) + ": " + std::string(text) + range;
    }
    out = v;
    return "";
}

Option levelOption(std::string name, int hi, std::int32_t& field, std::string help) {
    // Copied before name is moved into the option, because the handler still needs it for its
    // error texts.
    std::string flag = name;
    return Option{std::move(name), true,
                  [flag, hi, &field](std::string_view v) { return readInt(flag, v, 0, hi, field); },
                  std::move(help)};
}

std::vector<Option> levelOptions(const std::string& prefix, Levels& levels) {
    auto row = [&](const char* aspect, int hi, std::int32_t& field, const char* what) {
        std::string name = prefix + aspect;
        std::string help = name + (hi == 6 ? " L" : " P");
        // Pads the flag to the 25 columns the other help lines use, with at least one space:
        // "--engine L" is filled up to 25, while "--opponent-transmission L" is already 25 long
        // and becomes 26.
        help.resize(std::max<size_t>(help.size() + 1, 25), ' ');
        return levelOption(name, hi, field, help + what);
    };
    return {
        row("engine", 6, levels.engineLevel, "engine upgrade level 0-6 (levels default to 0)"),
        row("transmission", 6, levels.transmissionLevel, "transmission level 0-6"),
        row("differential", 6, levels.differentialLevel, "differential level 0-6"),
        row("body", 6, levels.bodyLevel, "body level 0-6"),
        row("grip", 6, levels.gripLevel, "grip (tires) level 0-6"),
        row("gearbox", 2, levels.transGearsLevel, "gearbox gearing preset 0-2"),
        row("final-drive", 2, levels.differentialGearsLevel, "final-drive preset 0-2"),
    };
}

std::vector<Option> physicsOptions(Args& args) {
    std::vector<Option> options = {
        {"--car", true,
         [&args](std::string_view v) {
             if (v.empty()) return std::string("--car needs a name");
             args.car = std::string(v);
             return std::string();
         },
         "--car default|TEMPLATE   the constructor's stock car (wheels 0.3 m) or a car template"},
        {"--distance", true,
         [&args](std::string_view v) { return readPositive("--distance", v, args.distance); },
         "--distance M             metres to cover (default 402)"},
        {"--dt", true,
         [&args](std::string_view v) {
             std::string err = readPositive("--dt", v, args.dt);
             // readPositive has already stored the value when these two checks run, so a refused
             // step stays in args and the returned error has to stop the run.
             if (err.empty() && !(args.dt <= 1.0)) err = "--dt: at most 1 second";
             // The step is narrowed to float later: 1e-50 is above 0 as a double but becomes 0 as
             // a float.
             if (err.empty() && !(static_cast<float>(args.dt) > 0.0f)) err = "--dt: too small for a step";
             return err;
         },
         "--dt S                   fixed step in seconds (default 0.02)"},
        {"--shift-rpm", true,
         [&args](std::string_view v) {
             args.shift = true;
             // shift alone would show only which of the two flags came last; the two Given fields
             // let checkPhysicsArgs see that both were there.
             args.shiftRpmGiven = true;
             return readInt("--shift-rpm", v, std::numeric_limits<int>::min(),
                            std::numeric_limits<int>::max(), args.shiftRpm);
         },
         "--shift-rpm N            shift up whenever the last step's RPM is above N (default 5400)"},
        {"--no-shift", false,
         [&args](std::string_view) {
             args.shift = false;
             args.noShiftGiven = true;
             return std::string();
         },
         "--no-shift               stay in first gear"},
        {"--max-steps", true,
         [&args](std::string_view v) {
             // readInt writes an int while maxSteps is 64 bits wide, so the value passes through a
             // local.
             int n = 0;
             std::string err = readInt("--max-steps", v, 1, 10'000'000, n);
             if (err.empty()) args.maxSteps = n;
             return err;
         },
         "--max-steps N            give up after N fixed steps (default 10000000)"},
        {"--csv", true,
         [&args](std::string_view v) {
             if (v.empty()) return std::string("--csv needs a file name or -");
             args.csv = std::string(v);
             return std::string();
         },
         "--csv FILE|-             one row per fixed step: step,time_s,gear,rpm,speed_kmh,distance_m"},
        {"--svg", true,
         [&args](std::string_view v) {
             // Unlike --csv, a chart has no form for stdout, so "-" is refused.
             if (v.empty() || v == "-") return std::string("--svg needs a file name");
             args.svg = std::string(v);
             return std::string();
         },
         "--svg FILE               a chart of speed and RPM against time for the run"},
    };
    for (Option& o : levelOptions("--", args.levels)) options.push_back(std::move(o));
    return options;
}

std::string checkPhysicsArgs(const Args& args) {
    if (args.shiftRpmGiven && args.noShiftGiven) return "--shift-rpm and --no-shift exclude each other";
    return "";
}

bool wantsHelp(int argc, const char* const* argv) {
    // Looks at every argument without regard to the options, so "--csv --help" asks for help too.
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") return true;
    return false;
}

std::optional<int> helpOrParse(int argc, const char* const* argv, const std::vector<Option>& options,
                               const std::string& usageText, std::string& err) {
    if (wantsHelp(argc, argv)) {
        std::fputs(usageText.c_str(), stdout);
        // Output is buffered, so a failed write may show only at the flush; it then gives status
        // 1.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // An empty optional means only that help was not asked for. The caller must still test err
    // before it goes on.
    err = parseOptions(argc, argv, options);
    return std::nullopt;
}

std::string usage(std::string_view program, const std::vector<Option>& options, std::string_view about) {
    std::string text = "usage: " + std::string(program) + " [options]\n" + std::string(about);
    for (const Option& o : options) text += "  " + o.help + "\n";
    text += "  --help                   this text\n"
            "Report modes: --table (every model, stock), --balance [--races N] (win rates), --career (the\n"
            "whole game played through); each with --help. Race mode: --race (see --race --help).\n";
    return text;
}

} // namespace dragsim
