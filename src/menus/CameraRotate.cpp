/*
 * Turns the first finger's movement into a swing about the pivot, then aims the main camera along
 * the object's forward direction.
 */
#include "menus/CameraRotate.h"

void CameraRotate::onBegin() {
    cameraTransform = host().mainCamera();
}

void CameraRotate::onFrame() {
    const host::Input& input = host().input();
    if (input.touchCount() == 0) return;
    const host::Touch& touch = input.touch(0);
    if (touch.phase != host::TouchPhase::Moved) return;
    host::Camera* camera = cameraTransform.get();
    if (!camera) return;
    float dx = touch.deltaPosition.x;
    float dy = touch.deltaPosition.y;
    // The axis stays vertical whatever the size of c; its sign sets which way dx turns.
    float c = camera->screenToWorldPoint({0.0f, dy, 0.0f}).y;
    host::Transform& self = gameObject().transform();
    // A zero axis has no direction: rotateAround leaves the object where it is.
    if (host::GameObject* pivot = RotatePoint.get())
        self.rotateAround(pivot->transform().position(), {0.0f, c, 0.0f}, dx * kDegreesPerPixel);
    // Computed after the swing, so the look-at point follows the object's new pose.
    camera->gameObject().transform().lookAt(self.position() + self.forward() * kLookAhead, host::Vec3::up());
}

void CameraRotate::remapRefs(const host::CloneMap& map) {
    map(RotatePoint);
    map(cameraTransform);
}
