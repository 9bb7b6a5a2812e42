#include "content/ReplayCameraRows.h"

#include <algorithm>
#include <cmath>

#include "content/RaceCamera.h"
#include "content/RaceCameraModes.h"
#include "vehicle/Car.h"

namespace content {

namespace {

using host::Quat;
using host::Vec3;
using Pose = ReplayCamera::Pose;
using Scene = ReplayCamera::Scene;

Vec3 placeOf(const Car& c) {
    const host::GameObject* r = c.vehicleRoot.get();
    return r ? r->transform().position() : c.gameObject().transform().position();
}

/// A view in the car's own space put into the world (the cars run straight, unturned).
Pose inWorld(const Car& car, const CameraPose& p) {
    return {placeOf(car) + p.position, p.rotation, p.fieldOfView};
}

Pose chase(const Scene& s) {
    const CarFrame frame = carFrameOf(*s.player);
    const CameraPose chaseView = RaceCameraModes::chase(frame, static_cast<float>(s.player->GetVelocity()));
    if (s.sinceLaunch < 0.0f) return inWorld(*s.player, chaseView);
    const float blend = (s.sinceLaunch - RaceCameraModes::kLaunchHold) / RaceCameraModes::kLaunchBlend;
    return inWorld(*s.player, RaceCameraModes::blend(RaceCameraModes::launch(frame), chaseView, blend));
}

// Over the right-hand wall, level with the two cars as a camera on a dolly, looking down
// across both lanes: the rival's car near, the player's beyond it, side by side; it
// backs off as the gap between them grows.
Pose side(const Scene& s) {
    const Vec3 p = placeOf(*s.player), o = placeOf(*s.opponent);
    const float mid = (p.z + o.z) * 0.5f;
    const float spread = std::clamp(std::abs(p.z - o.z), 0.0f, 30.0f);
    const Vec3 from{-4.9f + spread * 0.35f, 3.4f + spread * 0.05f, mid + 1.5f};
    const Vec3 to{-11.4f, 0.4f, mid - 0.5f};
    return {from, Quat::lookRotation((to - from).normalized()), 60.0f};
}

Pose finishLine(const Scene& s) {
    // Where the race's finish camera stands (RaceCamera::finishX), turned to the car.
    const CameraPose p = RaceCameraModes::finishLine(s.finishZ, RaceCamera::kFinishX,
                                                     placeOf(*s.player) + Vec3{0.0f, 0.7f, 0.0f});
    return {p.position, p.rotation, p.fieldOfView};
}

} // namespace

const std::vector<ReplayCamera>& replayCameraRows() {
    static const std::vector<ReplayCamera> rows{
        {"CHASE", chase},
        {"SIDE", side},
        {"FINISH LINE", finishLine},
    };
    return rows;
}

} // namespace content
