/*
 * Loads a saved race from disk, runs it again and reports whether the new run ends the way the
 * file says. In replayMain the data passes one way: file text, decoded RaceRecording, ReplayRun,
 * printed lines. One error string serves both reading and decoding, so an empty string after those
 * two steps means the recording can be run. writeReplayFile is the opposite direction and uses the
 * same codec.
 */
#include "ReplayMode.h"

#include "SlipLines.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

#include "content/CarTemplates.h"
#include "replay/HeadlessHost.h"
#include "replay/ReplayCodec.h"
#include "replay/ReplayRun.h"

namespace dragsim {

namespace {

// Far more than any replay the game writes (a few kilobytes): a bigger file is not one.
constexpr std::streamoff kMaxReplayBytes = 4 * 1024 * 1024;

/// The file's text, or "" with the reason in `error`.
std::string readReplayFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read '" + path + "'";
        return {};
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 when the seek or the open stream cannot report a position, hence the test
    // below zero. Checking the size first means an oversized file is turned away before its text
    // is loaded.
    if (size < 0 || size > kMaxReplayBytes) {
        error = "'" + path + "' is not a replay file (too large, or not a file)";
        return {};
    }
    in.seekg(0, std::ios::beg);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        error = "cannot read '" + path + "'";
        return {};
    }
    return text.str();
}

void printSample(const char* who, const CarSample& s) {
    // 17 significant digits are enough to tell any two doubles apart, so two runs that differ in
    // the last bit print differently.
    std::printf("%s_final=distance %.17g m, speed %.17g m/s, rpm %d, gear %d, kmh %d\n", who, s.distance,
                s.speed, s.rpm, s.gear, s.kmh);
}

} // namespace

std::string writeReplayFile(const std::string& path, const RaceRecording& replay) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write '" + path + "'";
    out << ReplayCodec::encode(replay);
    // Closing flushes the buffered text, so a full disk may show up only here; the stream has to
    // be tested after the close, not before.
    out.close();
    if (!out) return "could not finish writing '" + path + "'";
    return "";
}

void printRaceLines(const RaceOutcome& o) {
    // Nine significant digits identify a float exactly.
    std::printf("player_time=%.9g\n", static_cast<double>(o.playerTime));
    std::printf("opponent_time=%.9g\n", static_cast<double>(o.opponentTime));
    std::printf("winner=%s\n", o.playerWon ? "player" : "opponent");
    std::printf("time100=%.9g\n", static_cast<double>(o.time100));
    std::printf("opponent_time100=%.9g\n", static_cast<double>(o.opponentTime100));
}

int replayMain(int argc, const char* const* argv) {
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            std::puts(
                "usage: dragsim --replay FILE\n"
                "Re-runs the race of a replay file (dragsim --race --record FILE, or a race the game kept)\n"
                "and prints its lines, both cars' final state and reproduced=yes|no.\n"
                "Exit 0: the re-run ends exactly as the file says; 1: it does not; 2: the file cannot be "
                "used.");
            return 0;
        }
        // The path.empty() test makes a second --replay fall through to the error below, as does a
        // --replay with no argument after it.
        if (a == "--replay" && i + 1 < argc && path.empty()) {
            path = argv[++i];
            continue;
        }
        std::fprintf(stderr, "dragsim: --replay takes one file and nothing else (got '%s')\n", argv[i]);
        return 2;
    }
    if (path.empty()) {
        std::fprintf(stderr, "dragsim: --replay needs a file name\n");
        return 2;
    }
    std::string error;
    const std::string text = readReplayFile(path, error);
    RaceRecording replay;
    // Decoding is skipped when reading failed, which keeps the read error's own wording instead of
    // wrapping it as a decoding problem.
    if (error.empty() && !ReplayCodec::decode(text, replay, error))
        error = "'" + path + "' is not a usable replay: " + error;
    if (!error.empty()) {
        std::fprintf(stderr, "dragsim: %s\n", error.c_str());
        return 2;
    }
    // Assigned before ReplayRun::Of, so the hook is already in place when the re-run starts.
    HeadlessHost::registerTemplates = &content::registerCarTemplates;
    const ReplayRun run = ReplayRun::Of(replay);
    if (!run.ran) {
        std::fprintf(stderr, "dragsim: '%s' is not a usable replay: %s\n", path.c_str(), run.problem.c_str());
        return 2;
    }
    if (!run.finished) {
        std::printf("reproduced=no\n");
        std::fprintf(stderr, "dragsim: the re-run did not finish\n");
        return 1;
    }
    printRaceLines(run.outcome);
    printSlipLines("", run.slip.player, run.slip.Reaction(run.slip.player), "trap_kmh");
    printSlipLines("opponent_", run.slip.opponent, run.slip.Reaction(run.slip.opponent), "trap_kmh");
    printValue("margin_s", run.slip.MarginSeconds());
    printSample("player", run.outcome.player);
    printSample("opponent", run.outcome.opponent);
    const bool same = run.Reproduces(replay);
    std::printf("reproduced=%s\n", same ? "yes" : "no");
    // On a mismatch the recorded outcome follows the re-run's, in the same format, so the two sets
    // can be compared line by line.
    if (!same) {
        std::fprintf(stderr, "dragsim: the re-run does not end as the replay says:\n");
        printRaceLines(replay.outcome);
    }
    // Output that cannot be flushed gives status 1 even when the race was reproduced.
    if (std::fflush(stdout) != 0) return 1;
    return same ? 0 : 1;
}

} // namespace dragsim
