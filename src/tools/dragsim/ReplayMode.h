// The replay mode of dragsim (--replay FILE): reads a replay file, re-runs the race on
// the game's own Race and Car and prints the race's lines; exit 0 when the re-run ends
// exactly as the file says it did, 1 when it does not, 2 for a file that cannot be used.
// Also the writing side of --race --record FILE.
#pragma once

#include <string>

#include "race/RaceRecording.h"

namespace dragsim {

/// Writes `replay` to `path`. Returns "" or why not.
std::string writeReplayFile(const std::string& path, const RaceRecording& replay);

/// The race's lines: player_time, opponent_time, winner, time100, opponent_time100.
void printRaceLines(const RaceOutcome& outcome);

int replayMain(int argc, const char* const* argv);

} // namespace dragsim
