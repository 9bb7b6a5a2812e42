/*
 * Keeps two unrelated clocks. Game time is worked out afresh from the count of fixed steps, while
 * UTC is either the system clock plus an offset or a frozen instant.
 */
#include "host/Time.h"

#include <chrono>

namespace host {

void Time::setFixedDeltaTime(float seconds) {
    if (seconds > 0.0f) fixedDelta_ = seconds;
}

float Time::interpolationAlpha() const {
    // The setter refuses a step of zero or less, so the divisor stays positive; 0.005 s carried
    // over a 0.02 s step gives 0.25.
    double a = carried_ / static_cast<double>(fixedDelta_);
    return static_cast<float>(a < 0.0 ? 0.0 : (a > 1.0 ? 1.0 : a));
}

std::int64_t Time::utcNowMillis() const {
    if (utcFrozen_) return utcFixed_;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + utcOffset_;
}

void Time::setUtcNowMillis(std::int64_t ms) {
    utcFrozen_ = true;
    utcFixed_ = ms;
}

void Time::advanceUtcMillis(std::int64_t ms) {
    if (utcFrozen_)
        utcFixed_ += ms;
    else
        utcOffset_ += ms;
}

void Time::beginFixedStep() {
    ++fixedSteps_;
    inFixedStep_ = true;
    clock_ = static_cast<double>(fixedSteps_) * static_cast<double>(fixedDelta_);
}

void Time::resumeAt(std::int64_t fixedSteps, float clock) {
    fixedSteps_ = fixedSteps;
    // This reading lasts until the next step or frame recomputes the clock from the step count.
    clock_ = static_cast<double>(clock);
    carried_ = 0.0;
    inFixedStep_ = false;
}

void Time::setFrame(float frameSeconds, double carried) {
    frameDelta_ = frameSeconds;
    carried_ = carried;
    clock_ = static_cast<double>(fixedSteps_) * static_cast<double>(fixedDelta_) + carried;
}

} // namespace host
