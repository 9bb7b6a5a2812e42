#include "host/FrameClock.h"

#include <cmath>

namespace host {

double FrameClock::next(double now) {
    if (!std::isfinite(now)) return 0.0; // a broken clock reading moves nothing
    double dt = started_ ? now - last_ : kNominalFrameSeconds;
    started_ = true;
    last_ = now;
    if (!(dt > 0.0)) return 0.0;
    return dt < kMaxFrameSeconds ? dt : kMaxFrameSeconds;
}

} // namespace host
