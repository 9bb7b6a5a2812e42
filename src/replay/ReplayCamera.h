// The replay's cameras, one row each: where the camera stands and what it looks at, from
// where the two cars are. A tap moves to the next row; a new view is a row here.
#pragma once

#include <array>

#include "host/Math.h"

struct ReplayCamera {
    /// What a camera row sees: the cars' positions (world, metres) and the finish line's z.
    struct Scene {
        host::Vec3 player, opponent;
        float finishZ = -402.0f;
    };
    struct Pose {
        host::Vec3 position, target;
        float fieldOfView = 60.0f; ///< degrees
    };
    const char* name; ///< shown on the replay's HUD
    Pose (*pose)(const Scene&);

    static const std::array<ReplayCamera, 3>& Rows();
};
