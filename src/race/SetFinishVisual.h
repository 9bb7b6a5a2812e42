// The finish-line marker of both race screens. On the screen's first frame it moves
// its object to the finish for the chosen distance, at (-11, 0.01, -length): between
// the two lanes, 1 cm above the ground. End, bound to the marker's return button,
// waits 3 s of game clock and then loads "Map"; the wait dies with the screen, so a
// race that reaches "RaceResults" first never goes to the map.
#pragma once

#include "host/Component.h"

class SetFinishVisual : public host::ComponentOf<SetFinishVisual> {
public:
    /// z of the finish line: the negated race distance in metres (-402 or -804).
    static inline float distance = 0.0f;

    /// Seconds End waits before leaving for the map.
    static constexpr float kReturnDelay = 3.0f;

    void onBegin() override;
    /// Starts WaitAndDisplay; every call starts its own wait.
    void End();

private:
    void WaitAndDisplay();
};
