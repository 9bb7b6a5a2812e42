#include "replay/ReplayCamera.h"

#include <algorithm>

namespace {

using host::Vec3;
using Scene = ReplayCamera::Scene;
using Pose = ReplayCamera::Pose;

// Behind and above the player's car, looking down the strip past it.
Pose chase(const Scene& s) {
    return {s.player + Vec3{0.8f, 2.6f, 8.5f}, s.player + Vec3{0.4f, 0.9f, -12.0f}, 58.0f};
}

// Over the right-hand wall, level with the two cars as a camera on a dolly, looking down
// across both lanes: the rival's car near, the player's beyond it, side by side; it
// backs off as the gap between them grows.
Pose side(const Scene& s) {
    const float mid = (s.player.z + s.opponent.z) * 0.5f;
    const float spread = std::clamp(std::abs(s.player.z - s.opponent.z), 0.0f, 30.0f);
    return {{-4.9f + spread * 0.35f, 3.4f + spread * 0.05f, mid + 1.5f}, {-11.4f, 0.4f, mid - 0.5f}, 60.0f};
}

// On the far side of the finish line, looking back down the strip at the cars coming in.
Pose finish(const Scene& s) {
    const float lead = std::min(s.player.z, s.opponent.z);
    return {{-6.5f, 2.4f, s.finishZ - 22.0f}, {-10.5f, 0.9f, std::max(lead, s.finishZ) + 6.0f}, 32.0f};
}

} // namespace

const std::array<ReplayCamera, 3>& ReplayCamera::Rows() {
    static const std::array<ReplayCamera, 3> rows{{
        {"CHASE", chase},
        {"SIDE", side},
        {"FINISH LINE", finish},
    }};
    return rows;
}
