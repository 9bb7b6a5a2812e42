// Where the race's cameras stand, as plain functions of the cars, so the race screen
// and a replay place their views alike: the low launch view beside the car, the chase
// view behind it, the finish-line view at the line. Car views are in the car's own
// space (nose towards -z, the outside of the player's lane towards -x); the finish
// view is in the world. Field of view in degrees, vertical.
#pragma once

#include "host/Math.h"

namespace content {

struct CameraPose {
    host::Vec3 position;
    host::Quat rotation;
    float fieldOfView = 60.0f; ///< degrees, vertical
};

/// The car's box in its own space (from its body's bounds), metres.
struct CarFrame {
    host::Vec3 min{-0.9f, 0.0f, -2.25f};
    host::Vec3 max{0.9f, 1.35f, 2.25f};
};

namespace RaceCameraModes {

/// The chase view's field of view widens from this at rest...
inline constexpr float kChaseFov = 54.0f; ///< degrees
/// ...to this at kWideSpeed and above.
inline constexpr float kChaseFovFast = 68.0f; ///< degrees
inline constexpr float kWideSpeed = 75.0f;    ///< m/s
/// How long the launch view holds after the car moves off, and the blend to the chase.
inline constexpr float kLaunchHold = 1.0f;  ///< s
inline constexpr float kLaunchBlend = 0.6f; ///< s
/// The finish view takes over this far before the line.
inline constexpr float kFinishLead = 28.0f; ///< m

/// Field of view of the chase view at `speed` m/s.
float chaseFov(float speed);
/// Behind the car, over its inner side and above the roof, looking down the strip.
CameraPose chase(const CarFrame& car, float speed);
/// Low beside the car on the outside, by the rear wheel, looking past the nose.
CameraPose launch(const CarFrame& car);
/// Beside the strip just past the finish line at z = `finishZ`, on the outside wall
/// (`outsideX`), turned towards `target` (world).
CameraPose finishLine(float finishZ, float outsideX, host::Vec3 target);
/// From `a` to `b` as `t` goes from 0 to 1, eased at both ends.
CameraPose blend(const CameraPose& a, const CameraPose& b, float t);

} // namespace RaceCameraModes

} // namespace content
