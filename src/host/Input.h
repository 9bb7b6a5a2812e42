// Touches and the pointer as the game reads them each frame. Platforms report raw
// events in screen pixels (origin at the bottom left, y up) and keys as actions; the
// host turns them into frame state at the start of every tick and routes presses to
// UI buttons and pickable objects, and actions to the buttons that answer them.
// A platform may stamp each event with the moment it happened on its own clock and tell
// the host that clock before the tick (setPlatformNow): a handler then reads when, on
// the game clock, the press it handles was made (Host::inputTime), finer than the step.
#pragma once

#include <limits>
#include <vector>

#include "host/Action.h"
#include "host/Math.h"

namespace host {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    Vec2 position;      ///< pixels
    Vec2 deltaPosition; ///< pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // What the game reads.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return pointerHeld_; }

    /// An event without a platform timestamp: it counts as made when the game last ran.
    static constexpr double kUntimed = std::numeric_limits<double>::quiet_NaN();

    // What platforms (and tools) report. Touch ids are 0 or more (a touch with a
    // negative id is ignored); the mouse's events carry kPointerId. `at` is the event's
    // moment in seconds on the platform's own clock (the one setPlatformNow reads).
    void touchDown(int id, Vec2 pixels, double at = kUntimed) { add(Event::TouchDown, id, pixels, at); }
    void touchMove(int id, Vec2 pixels, double at = kUntimed) { add(Event::TouchMove, id, pixels, at); }
    void touchUp(int id, Vec2 pixels, double at = kUntimed) { add(Event::TouchUp, id, pixels, at); }
    void touchCancel(int id, double at = kUntimed) { add(Event::TouchCancel, id, {}, at); }
    void pointerDown(Vec2 pixels, double at = kUntimed) { add(Event::PointerDown, kPointerId, pixels, at); }
    void pointerMove(Vec2 pixels, double at = kUntimed) { add(Event::PointerMove, kPointerId, pixels, at); }
    void pointerUp(Vec2 pixels, double at = kUntimed) { add(Event::PointerUp, kPointerId, pixels, at); }
    /// The platform's clock now, seconds, just before the tick that delivers the events.
    void setPlatformNow(double seconds) { platformNow_ = seconds; }

    /// A key went down: the button answering `action` is held until actionUp. A key
    /// held already (a repeat) changes nothing.
    void actionDown(Action action, double at = kUntimed) {
        add(Event::ActionDown, static_cast<int>(action), {}, at);
    }
    /// The key came up: its button is released (a tap, as a finger lifting over it).
    void actionUp(Action action, double at = kUntimed) {
        add(Event::ActionUp, static_cast<int>(action), {}, at);
    }
    /// Lets go of every held action (the window lost the keyboard).
    void releaseActions() {
        for (int a = 1; a < kActionCount; ++a) actionUp(static_cast<Action>(a));
    }

    /// The id of the mouse's press, which is not a touch.
    static constexpr int kPointerId = -1;

    struct Event {
        enum Kind {
            TouchDown,
            TouchMove,
            TouchUp,
            TouchCancel,
            PointerDown,
            PointerMove,
            PointerUp,
            ActionDown,
            ActionUp
        } kind;
        int id; ///< the touch's id; for actions, the Action
        Vec2 position;
        double at = kUntimed;
    };

private:
    friend class Host;
    /// pointerTouch_ while no touch drives the pointer.
    static constexpr int kNoTouch = -2;
    void add(Event::Kind kind, int id, Vec2 pixels, double at) { events_.push_back({kind, id, pixels, at}); }
    double platformNow_ = kUntimed;
    struct Live {
        int id;
        Vec2 position, lastFrame;
        bool began, ended, canceled;
    };
    std::vector<Event> events_;
    std::vector<Live> live_;
    std::vector<Touch> touches_;
    Vec2 pointer_;
    bool pointerHeld_ = false;
    int pointerTouch_ = kNoTouch; ///< the touch that drives the pointer, if any
};

} // namespace host
