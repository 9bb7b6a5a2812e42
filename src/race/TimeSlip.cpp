/*
 * Turns per-step times and distances into interpolated crossing times, from which elapsed times,
 * trap speeds and in-between positions follow. Before Launch a state is only stored; afterwards
 * each new state forms a segment with the previous one, which Record tests against the points
 * still open. Once the finish is crossed, states are still kept but no further point is tested.
 */
#include "race/TimeSlip.h"

double TimeSlip::Metres(Point p, double distance) {
    return p == Finish ? distance : kRows[static_cast<std::size_t>(p)].metres;
}

bool TimeSlip::Counts(Point p) const {
    // On a 402 m race the quarter point at 402.336 m is left out; on 804 m it counts.
    return p == Finish || kRows[static_cast<std::size_t>(p)].metres < raceDistance;
}

void TimeSlip::Launch(double time, double distance) {
    if (launched) return;
    launched = true;
    launchTime = time;
    launchDistance = distance;
    // Both states start at the launch, so the first segment begins there and not at an earlier
    // state.
    previousTime = lastTime = time;
    previousDistance = lastDistance = distance;
}

std::optional<double> TimeSlip::crossing(double t0, double d0, double t1, double d1, double metres) {
    // Open at the start and closed at the end, so a point exactly on a recorded state belongs to
    // one step, and d1 - d0 is above zero below. From 200 m at 10.00 s to 202 m at 10.02 s, the
    // 201.168 m point falls at 10.01168 s.
    if (!(d0 < metres && metres <= d1)) return std::nullopt;
    // Written in this order on purpose: the reference model computes it the same way.
    return t0 + (t1 - t0) * ((metres - d0) / (d1 - d0));
}

void TimeSlip::Record(double time, double distance) {
    if (launched && !(time > lastTime)) return; // the launch's own step adds nothing
    previousTime = lastTime;
    previousDistance = lastDistance;
    lastTime = time;
    lastDistance = distance;
    if (!launched || crossed[Finish]) return;
    for (const Row& row : kRows) {
        if (!Counts(row.point)) continue;
        const auto i = static_cast<std::size_t>(row.point);
        const double metres = Metres(row.point, raceDistance);
        if (!crossed[i]) crossed[i] = crossing(previousTime, previousDistance, time, distance, metres);
        if (row.trap && !trapStartCrossed[i])
            trapStartCrossed[i] =
                crossing(previousTime, previousDistance, time, distance, metres - kTrapLength);
    }
}

std::optional<double> TimeSlip::Elapsed(Point p) const {
    const auto& at = crossed[static_cast<std::size_t>(p)];
    if (!at) return std::nullopt;
    return *at - launchTime;
}

std::optional<double> TimeSlip::TrapSpeed(Point p) const {
    const auto i = static_cast<std::size_t>(p);
    if (!kRows[i].trap || !crossed[i] || !trapStartCrossed[i]) return std::nullopt;
    const double span = *crossed[i] - *trapStartCrossed[i];
    if (!(span > 0.0)) return std::nullopt;
    return kTrapLength / span;
}

double TimeSlip::DistanceAt(double time) const {
    if (!launched || time <= launchTime) return launched ? launchDistance : lastDistance;
    if (time >= lastTime || !(lastTime > previousTime)) return lastDistance;
    if (time <= previousTime) return previousDistance;
    return previousDistance +
           (lastDistance - previousDistance) * ((time - previousTime) / (lastTime - previousTime));
}
