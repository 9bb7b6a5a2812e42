// Turns the showroom car on its spot while the pointer is held on this object (a
// pickable shape around the car) and dragged: one degree per pixel, about the car's
// own vertical axis.
#pragma once

#include "host/Host.h"

class Car;

class RotateCar : public host::ComponentOf<RotateCar> {
public:
    /// Degrees of turn per pixel of pointer movement, usually 1.
    float _sensitivity = 1.0f;
    /// The pointer is held on this object.
    bool _isRotating = false;
    /// Pointer position at the previous frame, screen pixels.
    host::Vec3 _mouseReference;
    /// Pointer movement since the previous frame, screen pixels.
    host::Vec3 _mouseOffset;
    /// The turn of this frame in degrees about the car's own axes (only y changes).
    host::Vec3 _rotation;
    /// The car tagged "Player", found anew every frame.
    host::Ref<Car> playerCar;

    void onPointerDown() override;
    void onPointerUp() override;
    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;
};
