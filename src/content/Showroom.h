// The 3D showroom behind the menu screens: a floor with a turntable under the car,
// a back wall and the main camera looking at the car's spot, swinging around it when
// a finger is dragged. Lights are the renderer's. Kept apart from the screens'
// UI so that the scenery can be dressed up on its own.
#pragma once

#include "host/Host.h"

namespace content {

/// Where the showroom screens place the player's car.
inline constexpr host::Vec3 kShowroomSpot{-5.31f, 0.0f, -1.37f};
/// Where cars stand in screens that are not showrooms (the start line).
inline constexpr host::Vec3 kStartLineSpot{-12.0f, 0.0f, 0.0f};

struct ShowroomScene {
    host::GameObject* camera = nullptr; ///< tagged "MainCamera"
    host::GameObject* pivot = nullptr;  ///< the point the view swings around
};

/// Builds the scenery around `focus`. With `swing`, the camera carries a CameraRotate.
/// The view aims `framing` metres right of the car, so the car sits left of the centre.
/// `distance` scales how far the camera stands from the car.
ShowroomScene buildShowroom(host::Host& h, host::Vec3 focus = kShowroomSpot, bool swing = true,
                            float framing = 1.4f, float distance = 1.0f);

} // namespace content
