/*
 * Turns a drag into rotation: a press stores the pointer position, and each frame until release
 * turns the car by the movement since the stored one.
 */
#include "menus/RotateCar.h"

#include "vehicle/Car.h"

namespace {
host::Vec3 pointer3(const host::Host& h) {
    host::Vec2 p = h.input().pointerPosition();
    return {p.x, p.y, 0.0f};
}
} // namespace

void RotateCar::onPointerDown() {
    _isRotating = true;
    _mouseReference = pointer3(host());
}

void RotateCar::onPointerUp() {
    _isRotating = false;
}

void RotateCar::onFrame() {
    host::GameObject* tagged = host().findWithTag("Player");
    playerCar = tagged ? tagged->getComponent<Car>() : nullptr;
    if (!playerCar) return;
    if (!_isRotating) return;
    host::Vec3 now = pointer3(host());
    _mouseOffset = now - _mouseReference;
    // Both directions add up: at sensitivity 1, an offset of (10, 5) turns the car by -15 degrees.
    _rotation.y = -(_mouseOffset.x + _mouseOffset.y) * _sensitivity;
    playerCar->gameObject().transform().rotate(_rotation);
    // Without this step the same movement would be applied again on the next frame.
    _mouseReference = now;
}

void RotateCar::remapRefs(const host::CloneMap& map) {
    map(playerCar);
}
