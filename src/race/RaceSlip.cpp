/*
 * Keeps both cars' runs on one clock and works out reaction, from-green and margin figures on
 * request. Begin clears the last race, then Record feeds both runs the same instant and keeps the
 * rival's position at each finish crossing. A figure stays empty until the times or positions it
 * needs exist, and the margins depend on playerWon, so they hold only once the verdict is in.
 */
#include "race/RaceSlip.h"

void RaceSlip::Begin(double raceDistance, bool proStart_) {
    *this = RaceSlip();
    proStart = proStart_;
    player = TimeSlip(raceDistance);
    opponent = TimeSlip(raceDistance);
}

void RaceSlip::Record(double time, double playerDistance, double opponentDistance) {
    // Read before the runs are updated, so the step that brings a crossing can be told from later
    // ones and the rival's position is stored once.
    const bool playerWasIn = player.crossed[TimeSlip::Finish].has_value();
    const bool opponentWasIn = opponent.crossed[TimeSlip::Finish].has_value();
    player.Record(time, playerDistance);
    opponent.Record(time, opponentDistance);
    // Both states are of the same instant, so the other car's place at a crossing within
    // this step lies between its last two states.
    if (!playerWasIn && player.crossed[TimeSlip::Finish])
        opponentDistanceAtPlayerFinish = opponent.DistanceAt(*player.crossed[TimeSlip::Finish]);
    if (!opponentWasIn && opponent.crossed[TimeSlip::Finish])
        playerDistanceAtOpponentFinish = player.DistanceAt(*opponent.crossed[TimeSlip::Finish]);
}

std::optional<double> RaceSlip::Reaction(const TimeSlip& run) const {
    if (!proStart || !greenTime || !run.launched) return std::nullopt;
    return run.launchTime - *greenTime;
}

std::optional<double> RaceSlip::FromGreen(const TimeSlip& run) const {
    const auto& at = run.crossed[TimeSlip::Finish];
    if (!greenTime || !at) return std::nullopt;
    return *at - *greenTime;
}

std::optional<double> RaceSlip::MarginSeconds() const {
    const auto& w = winner().crossed[TimeSlip::Finish];
    const auto& l = loser().crossed[TimeSlip::Finish];
    if (!w || !l) return std::nullopt;
    return *l - *w;
}

std::optional<double> RaceSlip::MarginMetres() const {
    const std::optional<double>& loserAt =
        playerWon ? opponentDistanceAtPlayerFinish : playerDistanceAtOpponentFinish;
    if (!loserAt) return std::nullopt;
    return winner().raceDistance - *loserAt;
}
