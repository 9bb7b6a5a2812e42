// How long a frame lasted, as the game is told: the one stall policy of every
// platform. The platform reads its own clock (a steady clock on the desktop, the
// animation frame's timestamp in the browser) and asks the frame clock for the
// frame's length; the host then runs the fixed steps due in that time.
#pragma once

namespace host {

class FrameClock {
public:
    /// The longest frame the game is told about, in seconds. A longer gap (a stall, a
    /// debugger, a tab switch the browser did not report) counts as this long: the
    /// game skips ahead no further, so a hitch does not fling the cars.
    static constexpr double kMaxFrameSeconds = 0.25;
    /// The length given to the first frame after a start or a pause: one 60 Hz frame.
    static constexpr double kNominalFrameSeconds = 1.0 / 60.0;

    /// Seconds since the frame before, from the platform's clock reading `nowSeconds`,
    /// within 0 and kMaxFrameSeconds; the first frame gets kNominalFrameSeconds.
    double next(double nowSeconds);
    /// Starts afresh: the next frame is a first frame (the time away is no game time).
    void restart() { started_ = false; }

private:
    double last_ = 0.0; ///< s, the platform clock at the frame before
    bool started_ = false;
};

} // namespace host
