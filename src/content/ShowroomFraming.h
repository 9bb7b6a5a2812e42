// Keeps the car on show whole and clear of the menus: every frame it finds the largest
// rectangle of the screen that the UI's panels, buttons and texts leave free, and moves
// the main camera nearer or farther along its line to the car, and turns it, so the
// whole car fits in that rectangle. The camera keeps its direction to the car, so a
// swing of the view (CameraRotate) carries on as before; only its distance and aim follow
// the screen's shape, from 16:9 to 21:9 and beyond.
#pragma once

#include <vector>

#include "host/Host.h"

namespace content {

class ShowroomFraming : public host::ComponentOf<ShowroomFraming> {
public:
    /// Share of the free rectangle kept clear around the car on each side, usually 0.06.
    float margin = 0.06f;
    /// m, the nearest and farthest the camera may stand from the car's centre.
    float minDistance = 2.5f, maxDistance = 40.0f;
    /// The free rectangle last found, canvas units (UI pixels, origin bottom left).
    host::Vec2 freeMin, freeMax;

    void onFrame() override;

    /// The largest rectangle of a `width` x `height` canvas that overlaps none of
    /// `blocked` (pairs of min and max corners) and best holds a shape `aspect` times as
    /// wide as high. Without room it gives the whole canvas.
    static void FreeRect(float width, float height,
                         const std::vector<std::pair<host::Vec2, host::Vec2>>& blocked, float aspect,
                         host::Vec2& lo, host::Vec2& hi);
    /// Corners of the boxes of every mesh of the object and its children, world space.
    static std::vector<host::Vec3> Corners(const host::GameObject& car);
};

} // namespace content
