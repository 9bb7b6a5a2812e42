// When a durable profile store writes. The in-memory profile is the authority; a write
// to disk or browser storage costs flash wear and time, and a race changes a value on
// every step after the player's finish. So: at once when a change comes and the last
// write is a second old or more; otherwise when that second is up, if changes still
// wait; and at once at the end of a screen's first frame (its begin hooks' writes
// included). The platform flushes on pause, hide and exit besides.
#pragma once

#include <limits>

#include "host/ProfileStore.h"

namespace host {

class SaveSchedule {
public:
    /// Least time between two writes while values keep changing, seconds of real time.
    double minIntervalSeconds = 1.0;
    /// When the last write was started, on the host's real-time clock, seconds.
    double lastWriteSeconds = -std::numeric_limits<double>::infinity();

    /// True when a store with unsaved changes (`unsaved`) should write at the end of `frame`.
    bool due(const ProfileFrame& frame, bool unsaved) const {
        if (!unsaved) return false;
        return frame.screenChanged || frame.realSeconds - lastWriteSeconds >= minIntervalSeconds;
    }
    /// Notes a write started at the end of `frame`.
    void wrote(const ProfileFrame& frame) { lastWriteSeconds = frame.realSeconds; }
};

} // namespace host
