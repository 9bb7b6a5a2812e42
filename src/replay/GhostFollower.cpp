/*
 * Re-runs the stored best run when the race is set up, then after each fixed step poses the
 * opponent's car from that run's samples. The steps do nothing without a track, so a missing or
 * empty run leaves the race as it was.
 */
#include "replay/GhostFollower.h"

#include "host/Host.h"
#include "race/RaceLevel.h"
#include "vehicle/Car.h"

namespace {
RaceLevel* raceOf(host::Host& h) {
    const std::vector<RaceLevel*> levels = h.componentsOf<RaceLevel>();
    return levels.empty() ? nullptr : levels.front();
}
} // namespace

void GhostFollower::onBegin() {
    const std::shared_ptr<const RaceRecording> ghost = RaceRecording::timeTrialGhost;
    RaceLevel* level = raceOf(host());
    if (!ghost || !level || !level->race) return;
    GhostTrack t = GhostTrack::Of(*ghost);
    if (t.samples.empty()) {
        host().log().write("REPLAY: the best run could not be re-run; the time trial has no ghost");
        return;
    }
    track = std::move(t);
    level->recording.kind = RaceRecording::kTimeTrial;
    level->recording.ghost = ghost;
}

void GhostFollower::onFixedStep() {
    if (!track) return;
    RaceLevel* level = raceOf(host());
    Car* ghostCar = level ? level->opponentCar.get() : nullptr;
    if (!level || !level->race || !ghostCar) return;
    // The race component has stepped the race and the countdown of this step already.
    const std::int64_t step = host().time().fixedStepCount() - level->recording.startStep;
    // Latched once, on the first step that finds the countdown finished. With raceGreen 150 and
    // ghostGreen 148, step 150 shows sample 147, the ghost after its own step 148.
    if (!track->raceGreen && level->countdown->finished) track->raceGreen = step;
    ghostCar->ShowRecorded(track->At(step));
}
