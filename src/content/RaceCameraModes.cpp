#include "content/RaceCameraModes.h"

#include <algorithm>

namespace content::RaceCameraModes {

using host::Quat;
using host::Vec3;

namespace {
CameraPose looking(Vec3 from, Vec3 to, float fov) {
    return {from, Quat::lookRotation((to - from).normalized()), fov};
}
} // namespace

float chaseFov(float speed) {
    const float t = std::clamp(speed / kWideSpeed, 0.0f, 1.0f);
    return kChaseFov + (kChaseFovFast - kChaseFov) * t * (2.0f - t);
}

CameraPose chase(const CarFrame& car, float speed) {
    const float height = car.max.y - car.min.y;
    // Over the inner side, towards the opponent's lane and low over the roof: the near
    // rear wheel's rim shows past the flank, both rear tyres under the bumper, and the
    // opponent ahead is seen beside the car, not through it. Further out, an opponent
    // falling behind would sweep under the camera and over the cluster.
    const Vec3 from{car.max.x + 0.8f, car.min.y + height + 0.15f, car.max.z + 4.4f};
    const Vec3 to{car.max.x * 0.2f, car.min.y - 1.0f, car.min.z - 9.0f};
    return looking(from, to, chaseFov(speed));
}

CameraPose launch(const CarFrame& car) {
    // Low behind the outside rear wheel, where its smoke rolls past, looking along the
    // flank and down the strip.
    const Vec3 from{car.min.x - 2.4f, car.min.y + 0.55f, car.max.z + 3.2f};
    const Vec3 to{car.max.x + 0.4f, car.min.y + 0.55f, car.min.z - 7.0f};
    return looking(from, to, 52.0f);
}

CameraPose finishLine(float finishZ, float outsideX, Vec3 target) {
    const Vec3 from{outsideX, 1.4f, finishZ - 12.0f};
    return looking(from, target, 38.0f);
}

CameraPose blend(const CameraPose& a, const CameraPose& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    t = t * t * (3.0f - 2.0f * t);
    return {host::lerp(a.position, b.position, t), host::nlerp(a.rotation, b.rotation, t),
            a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
}

} // namespace content::RaceCameraModes
