// Game time: the fixed step, the game clock, the frame duration and the UTC wall clock.
//
// The clock is driven by Host::tick. Inside a fixed step it reads the number of fixed
// steps run so far (this one included) times the step length, computed in double and
// handed out as float, so it never drifts. Inside a frame it reads the same plus the
// time carried over to the next step. Plain classes (the vehicle model) read the step
// length through host::fixedDeltaTime(), which works with or without a Host.
#pragma once

#include <cstdint>

namespace host {

class Time {
public:
    /// Fixed simulation step in seconds, usually 0.02.
    float fixedDeltaTime() const { return fixedDelta_; }
    void setFixedDeltaTime(float seconds);

    /// Game clock in seconds as the running pass sees it.
    float time() const { return static_cast<float>(clock_); }
    /// The same clock before it is narrowed to single precision, seconds.
    double timeAsDouble() const { return clock_; }
    /// Duration of the current pass: the frame's length in a frame, the fixed step in a fixed step.
    float deltaTime() const { return inFixedStep_ ? fixedDelta_ : frameDelta_; }
    /// Duration of the last rendered frame in seconds.
    float frameDeltaTime() const { return frameDelta_; }
    /// Number of fixed steps run since the host started.
    std::int64_t fixedStepCount() const { return fixedSteps_; }
    bool inFixedStep() const { return inFixedStep_; }
    /// Share of a fixed step carried over after the last step, 0 to 1; the renderer
    /// interpolates moving objects with it.
    float interpolationAlpha() const;

    /// UTC wall clock in milliseconds since 1970-01-01. Tests and tools may freeze or shift it.
    std::int64_t utcNowMillis() const;
    /// Freezes the wall clock at the given instant.
    void setUtcNowMillis(std::int64_t ms);
    /// Moves the wall clock by the given amount (frozen or live).
    void advanceUtcMillis(std::int64_t ms);
    /// Milliseconds from 1970-01-01 back to 0001-01-01 00:00:00 UTC (the zero date).
    static constexpr std::int64_t kZeroDateMillis = -62135596800000LL;

    // Driven by the host's main loop.
    void beginFixedStep();
    void endFixedStep() { inFixedStep_ = false; }
    void setFrame(float frameSeconds, double carried);
    void dropCarried() { carried_ = 0.0; }
    /// Puts the clock where a recorded race's screen was set up: `fixedSteps` steps run
    /// and the clock reading `clock` (a fresh host re-running a replay; never the game's).
    void resumeAt(std::int64_t fixedSteps, float clock);

private:
    float fixedDelta_ = 0.02f;
    float frameDelta_ = 0.0f;
    std::int64_t fixedSteps_ = 0;
    double clock_ = 0.0;
    double carried_ = 0.0;
    bool inFixedStep_ = false;
    bool utcFrozen_ = false;
    std::int64_t utcFixed_ = 0;
    std::int64_t utcOffset_ = 0;
};

/// The time of the current host (or of a standalone clock when no host exists).
Time& time();
/// Shortcut for time().fixedDeltaTime().
inline float fixedDeltaTime() {
    return time().fixedDeltaTime();
}

} // namespace host
