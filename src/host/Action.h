// What a key asks of the game, whichever button on screen answers it. Platforms map
// their keys to actions (space to Gas, the arrows to the shifts); content marks the
// button that answers each action (Button::action); the host presses and releases it.
#pragma once

namespace host {

enum class Action {
    None, ///< no action: a button no key holds
    Gas,
    ShiftUp,
    ShiftDown,
};

/// Number of actions, None included.
constexpr int kActionCount = 4;

} // namespace host
