/*
 * Logs the player's button changes against the host's step counter and closes the log with a
 * summary of the result. Begin empties the log and marks the starting step and clock. Note and
 * Finish then work until the race is complete or the log overflows, and after that both return at
 * once until Begin runs again.
 */
#include "race/RaceRecording.h"

#include "host/Host.h"
#include "race/Race.h"
#include "vehicle/Car.h"

namespace {
bool sameSample(const CarSample& a, const CarSample& b) {
    return a.distance == b.distance && a.speed == b.speed && a.rpm == b.rpm && a.kmh == b.kmh &&
           a.gear == b.gear && a.throttle == b.throttle;
}
} // namespace

// Exact comparison, floats included. The slip's figures (elapsed times, trap speeds, reactions,
// margin, red light) are left out, so outcomes differing only there count as equal.
bool RaceOutcome::operator==(const RaceOutcome& o) const {
    return steps == o.steps && playerTime == o.playerTime && opponentTime == o.opponentTime &&
           playerWon == o.playerWon && time100 == o.time100 && opponentTime100 == o.opponentTime100 &&
           perfectShifts == o.perfectShifts && sameSample(player, o.player) &&
           sameSample(opponent, o.opponent);
}

void RaceRecording::Begin(const host::Host& h) {
    fixedStep = h.time().fixedDeltaTime();
    startStep = h.time().fixedStepCount();
    startClock = h.time().time();
    setUpInStep = h.time().inFixedStep();
    inputs.clear();
    complete = false;
    overflowed = false;
    outcome = {};
}

void RaceRecording::Note(const host::Host& h, RaceInput::Kind what, bool perfect, double time) {
    if (complete || overflowed) return;
    if (inputs.size() >= kMaxInputs) {
        // A race nobody drives like this: keep nothing rather than a replay that stops short.
        overflowed = true;
        // With overflowed set, Finish returns early too, so complete stays false for this race.
        inputs.clear();
        return;
    }
    // A press of a button already held (or a release of one already up) changes nothing
    // in the race, unless it counted a perfect shift: only changes are kept.
    const auto sameButton = [what](RaceInput::Kind k) {
        // Dropping the lowest bit pairs press with release: PressShiftUp (2) and ReleaseShiftUp
        // (3) both give 1.
        return (static_cast<int>(k) >> 1) == (static_cast<int>(what) >> 1);
    };
    // The newest entry for the same button tells its current state; if there is none, the event is
    // kept.
    for (auto it = inputs.rbegin(); it != inputs.rend(); ++it)
        if (sameButton(it->kind)) {
            if (it->kind == what && !perfect) return;
            break;
        }
    inputs.push_back({h.time().fixedStepCount(), what, perfect, time});
}

RaceOutcome RaceRecording::OutcomeOf(std::int64_t steps, const Race& race, const Car& player,
                                     const Car& opponent) {
    RaceOutcome o;
    o.steps = steps;
    // These results are process-wide statics, so they must be read before another race overwrites
    // them.
    o.playerTime = Race::playerTime;
    o.opponentTime = Race::opponentTime;
    o.playerWon = Race::playerWon;
    o.time100 = Race::time100;
    o.opponentTime100 = Race::opponentTime100;
    o.perfectShifts = Race::perfectShifts;
    o.player = player.Sample();
    o.opponent = opponent.Sample();
    const RaceSlip& slip = race.slip;
    o.playerEt = slip.player.Elapsed(TimeSlip::Finish);
    o.playerTrap = slip.player.TrapSpeed(TimeSlip::Finish);
    o.opponentEt = slip.opponent.Elapsed(TimeSlip::Finish);
    o.opponentTrap = slip.opponent.TrapSpeed(TimeSlip::Finish);
    o.playerReaction = slip.Reaction(slip.player);
    o.opponentReaction = slip.Reaction(slip.opponent);
    o.margin = slip.MarginSeconds();
    o.redLight = slip.redLight;
    return o;
}

void RaceRecording::Finish(const host::Host& h, const Race& race, const Car& playerCar,
                           const Car& opponentCar) {
    if (complete || overflowed) return;
    // Input steps stay absolute host counts, while the outcome's are relative: set up at 200 and
    // finished at 1700 gives 1500.
    outcome = OutcomeOf(h.time().fixedStepCount() - startStep, race, playerCar, opponentCar);
    complete = true;
}
