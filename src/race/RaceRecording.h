// What a race records so that it can be run again step for step (a replay): how the
// race was set up, the player's button events with the fixed step they reached the
// race on, and what came of it. The physics is deterministic to the step, so these few
// values are the whole race: re-running them on the game's own Race and Car gives the
// same times, winner and final state, bit for bit (replay/ReplayRun does).
//
// The race screens fill one while they race (race/RaceScreenLevel) and publish it as
// RaceRecording::last when the race asks for its results; replay/ReplayCodec is its
// file form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vehicle/CarLevels.h"
#include "vehicle/CarSample.h"

namespace host {
class Host;
}
class Car;
class Race;

/// One of the player's button events as it reached the race.
struct RaceInput {
    /// Press and release of one button are neighbours (the pair's number is kind / 2).
    enum class Kind : std::uint8_t {
        PressGas,
        ReleaseGas,
        PressShiftUp,
        ReleaseShiftUp,
        PressShiftDown,
        ReleaseShiftDown,
    };
    /// Fixed steps the host had run when the event arrived: it acts from the next step.
    std::int64_t step = 0;
    Kind kind = Kind::PressGas;
    /// A shift-up press that the shift light counted as perfect.
    bool perfect = false;
    /// A gas press: when the platform says it happened, seconds of the game clock (pro
    /// start times the launch from it).
    double time = 0.0;
};

/// One car of a recorded race.
struct RacerRecord {
    std::string car;             ///< car template resource name
    std::int32_t carNumber = -1; ///< the player's car number; -1 for the opponent
    CarLevels levels;            ///< the levels and presets it raced with
    std::int32_t paint = 0;      ///< 0 blue, 1 red, 2 white, 3 grey, 4 black, 5 orange
    std::int32_t rims = 0;       ///< 1 to 9, 0 the car's own wheels
};

/// What came of a recorded race, when it asked for its results.
struct RaceOutcome {
    /// Fixed steps from the set-up to the step that asked for the results (included).
    std::int64_t steps = 0;
    float playerTime = 0.0f;   ///< s
    float opponentTime = 0.0f; ///< s (its running clock if it had not finished)
    bool playerWon = false;
    float time100 = 0.0f;         ///< s, the player's clock at 100 km/h
    float opponentTime100 = 0.0f; ///< s
    std::int32_t perfectShifts = 0;
    /// Both cars at that step, before they moved in it.
    CarSample player, opponent;
    /// The time slip's figures then, s and m/s (none where the slip has none): each car's
    /// elapsed time and trap speed at its finish, reaction times (pro start), the margin.
    std::optional<double> playerEt, playerTrap, opponentEt, opponentTrap, playerReaction, opponentReaction,
        margin;
    bool redLight = false;

    bool operator==(const RaceOutcome& o) const;
};

struct RaceRecording {
    /// Kinds of race, as the file names them.
    static constexpr const char* kCasual = "casual";
    static constexpr const char* kStory = "story";
    static constexpr const char* kTimeTrial = "timeTrial";
    /// More player events than any race needs: a recording that reaches it is dropped.
    static constexpr std::size_t kMaxInputs = 20000;

    std::string kind = kCasual;
    std::int32_t difficulty = 0; ///< casual: 1 Easy, 2 Medium, 3 Hard
    std::int32_t storyEvent = 0; ///< story: 1 to 5 (E1 to E5), with the tier in storyTier
    std::int32_t storyTier = 0;
    double distance = 402.0; ///< m
    float fixedStep = 0.02f; ///< s, the host's step length
    /// Fixed steps the host had run when the race was set up, and its clock then, s: the
    /// countdown's windows and the race's pause are reckoned from that clock.
    std::int64_t startStep = 0;
    float startClock = 0.0f;
    /// The set-up ran inside a fixed step (the casual screen sets up in its onBegin,
    /// which the host runs before a step's hooks when one is due): the race and both cars
    /// then took that very step, one before they would after a set-up between steps.
    bool setUpInStep = false;
    /// The host's random generator as the race screen was created, before its draws.
    std::uint64_t seed = 0;
    RacerRecord player, opponent;
    std::int32_t opponentTolerance = 0; ///< RPM
    /// Pro start was on: the player launched on a press of the gas from green, and the
    /// opponent left `opponentReaction` seconds after green.
    bool proStart = false;
    double opponentReaction = 0.0;
    std::vector<RaceInput> inputs;
    /// Set when the race asked for its results; `outcome` holds what came of it.
    bool complete = false;
    /// Set when the player pressed more than kMaxInputs times: nothing more is kept.
    bool overflowed = false;
    RaceOutcome outcome;
    /// A time trial's ghost: the best run it raced against (whose own ghost is not kept:
    /// a ghost is only its player's car, which no other car touches).
    std::shared_ptr<const RaceRecording> ghost;

    /// Starts recording a race set up now in `h`: the clock, the step length.
    void Begin(const host::Host& h);
    /// An event of the player's that reached the race now. A press of a button already
    /// down, or a release of one already up, is not kept (it changes nothing) unless it
    /// counted a perfect shift.
    void Note(const host::Host& h, RaceInput::Kind kind, bool perfect = false, double time = 0.0);
    /// The race asked for its results in this step, before the cars moved in it.
    void Finish(const host::Host& h, const Race& race, const Car& player, const Car& opponent);

    /// What the race and its cars show now, `steps` steps after the set-up.
    static RaceOutcome OutcomeOf(std::int64_t steps, const Race& race, const Car& player,
                                 const Car& opponent);

    /// The last race that asked for its results (complete); empty (not complete) while
    /// a race is on screen and before the first race of the run.
    static RaceRecording last;
    /// The best run the next race from the map is a time trial against (the opponent's
    /// lane shows it as a ghost); none for every other race.
    static inline std::shared_ptr<const RaceRecording> timeTrialGhost;
};

inline RaceRecording RaceRecording::last;
