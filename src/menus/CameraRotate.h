// Swings the showroom view around the car while a finger is dragged across the screen:
// the object (usually the main camera itself) turns about a vertical axis through the
// pivot, and the main camera then looks 10 units ahead of the object.
#pragma once

#include "host/Host.h"

class CameraRotate : public host::ComponentOf<CameraRotate> {
public:
    /// Degrees of swing per pixel of horizontal finger movement.
    static constexpr float kDegreesPerPixel = 0.37f;
    /// Distance of the look-at point ahead of the object, world units.
    static constexpr float kLookAhead = 10.0f;

    /// The pivot the object swings around; supplied with the screen.
    host::Ref<host::GameObject> RotatePoint;
    /// The main camera, found at onBegin; its transform is the one turned to look ahead.
    host::Ref<host::Camera> cameraTransform;

    void onBegin() override;
    void remapRefs(const host::CloneMap& map) override;
    void onFrame() override;
};
