#include "replay/GhostTrack.h"

#include <algorithm>

#include "replay/ReplayRun.h"

GhostTrack GhostTrack::Of(const RaceRecording& run) {
    GhostTrack t;
    RaceRecording alone = run;
    alone.ghost.reset(); // its player's car is all a ghost is
    ReplayRun r = ReplayRun::Of(alone, true);
    if (!r.ran || !r.countdownEndStep) return t;
    t.samples = std::move(r.player);
    t.ghostGreen = r.countdownEndStep;
    return t;
}

CarSample GhostTrack::At(std::int64_t step) const {
    if (samples.empty()) return {};
    if (!raceGreen) return samples.front();
    // Step `step` of the race is step step - raceGreen + ghostGreen of the ghost's; sample
    // i holds the state after step i + 1.
    const std::int64_t i = step - *raceGreen + ghostGreen - 1;
    return samples[static_cast<std::size_t>(
        std::clamp<std::int64_t>(i, 0, static_cast<std::int64_t>(samples.size()) - 1))];
}
