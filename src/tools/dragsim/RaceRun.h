// The race mode of dragsim (--race): the game's Race and Countdown between two cars,
// stepped exactly as a race screen steps them. A headless host loads a small screen
// whose first component builds the race at its creation (host clock 0) and steps the
// race and then the countdown in every fixed step; the two cars are clones made by
// that component, so they step after it, player first; a recorder made after them
// writes the CSV row of the step. The run ends with the step that asks for the
// results screen.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Args.h"
#include "Drive.h"
#include "host/Host.h"
#include "race/RaceRecording.h"
#include "race/RaceSlip.h"

namespace dragsim {

/// The race mode's settings beyond the player's car (Args::car, Args::levels).
struct RaceArgs {
    std::string opponent = "default"; ///< "default" or a car template name
    Levels opponentLevels;
    int opponentTolerance = 10; ///< the opponent's rpmTolerance, RPM
    /// The player presses shift-up before a step while its RPM is above this.
    int playerShiftRpm = 5400;
    bool playerShiftRpmGiven = false;
    /// Pro start: the player presses GAS this many seconds after green (negative: before,
    /// a red light).
    std::optional<double> proStart;
    /// Pro start: the opponent leaves this many seconds after green (default 0).
    std::optional<double> opponentReaction;
    /// Writes the race as a replay file (--record FILE).
    std::optional<std::string> record;
};

/// How early a pro-start press may come: from the tree's first amber on (earlier presses
/// only rev), seconds before green.
constexpr double kEarliestPress = 3.15;
/// Longest reaction time the tool takes, seconds.
constexpr double kLatestPress = 60.0;

/// What the race left in its cross-screen results.
struct RaceResult {
    std::int64_t steps = 0;
    float playerTime = 0.0f, opponentTime = 0.0f; ///< s
    bool playerWon = false;
    float time100 = 0.0f, opponentTime100 = 0.0f; ///< s
    bool finished = false;                        ///< the results screen was requested within the step limit
    /// Each car from the start to its line (or to the results screen), with --svg.
    std::vector<Sample> playerSamples, opponentSamples;
    /// Both cars' slips as the race recorded them.
    RaceSlip slip;
    /// The race as a replay records it (complete when finished).
    RaceRecording recording;
};

/// The race mode's options: the physics mode's car, level, distance, step and CSV
/// options (with --player for --car), plus the opponent's and the player's shifting.
std::vector<Option> raceOptions(Args& args, RaceArgs& race);
/// Usage text of the race mode.
std::string raceUsage(const std::vector<Option>& options);
/// Checks across options. Returns "" or the error.
std::string checkRaceArgs(const Args& args, const RaceArgs& race);

/// Runs one race in `h` (made by makeHost), writing one CSV row per fixed step to
/// `csv` (may be null). Returns nullopt when a car cannot be placed.
std::optional<RaceResult> runRace(host::Host& h, const Args& args, const RaceArgs& race, std::FILE* csv);

/// The whole mode: parse, run, print. Returns the exit status (0, 1 run failed, 2 usage).
int raceMain(int argc, const char* const* argv);

} // namespace dragsim
