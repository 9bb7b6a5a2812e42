// A replay's camera, one row each: its name on the replay's HUD and where it stands
// for the cars as they are now. A tap moves to the next row. The rows are the screen's
// (the race screen's own views, shared with the replay), so this layer only plays them.
#pragma once

#include "host/Math.h"

class Car;

struct ReplayCamera {
    /// What a camera row sees.
    struct Scene {
        const Car* player = nullptr;
        const Car* opponent = nullptr;
        /// z of the finish line, m (the strip runs towards -z).
        float finishZ = -402.0f;
        /// Seconds since the player's car moved off; negative while it waits.
        float sinceLaunch = -1.0f;
    };
    /// Where the camera stands, in the world.
    struct Pose {
        host::Vec3 position;
        host::Quat rotation;
        float fieldOfView = 60.0f; ///< degrees, vertical
    };
    const char* name; ///< shown on the replay's HUD
    Pose (*pose)(const Scene&);
};
