#include "vehicle/Wheel.h"

#include <cmath>
#include <utility>

#include "host/GameObject.h"
#include "host/Time.h"

namespace {
double measureRadius(const host::Ref<host::MeshRenderer>& mesh) {
    return mesh ? static_cast<double>(mesh->worldBounds().extents.y) : 0.0;
}
} // namespace

Wheel::Wheel(host::Ref<host::MeshRenderer> mesh)
    : wheelRadius(measureRadius(mesh)), wheelMesh(std::move(mesh)) {}

Wheel::Wheel(host::Ref<host::MeshRenderer> mesh, host::Ref<host::ParticleEmitter> smoke)
    : wheelRadius(measureRadius(mesh)), wheelMesh(std::move(mesh)), wheelSmoke(std::move(smoke)) {}

void Wheel::TurnMesh() {
    host::MeshRenderer* mesh = wheelMesh.get();
    if (!mesh) return;
    // The axle, in the mesh's own space: through the centre of its box along its x axis.
    // Turning about it there is the same turn as about the box's world centre and the
    // mesh's world right direction, without a world transform per wheel and frame.
    const host::Mesh* shape = mesh->mesh();
    wheelCenter = shape ? shape->bounds.center : host::Vec3{};
    rotationAxis = host::Vec3::right();
    // Degrees per second in single precision, over the rendered frame (not the fixed step).
    const float degreesPerSecond = static_cast<float>(wheelRPM) / 60.0f * 360.0f;
    rotationAngle = host::time().frameDeltaTime() * degreesPerSecond;
    // A still wheel is left exactly where it is, and a degenerate wheel (no size) never
    // turns its mesh into NaNs.
    if (rotationAngle == 0.0f || !std::isfinite(rotationAngle)) return;
    host::Transform& t = mesh->gameObject().transform();
    const host::Quat before = t.localRotation();
    // Past 100 km/h every frame turns by the same angle.
    if (rotationAngle != turnAngle_) {
        turnAngle_ = rotationAngle;
        turn_ = host::Quat::angleAxis(-rotationAngle, rotationAxis);
    }
    // before * turn_, set as it is (setLocalRotation normalises). The turn is about x
    // alone: the product's terms with its zero y and z are left out, which changes no
    // sum, only the work.
    const host::Quat& q = turn_;
    t.setLocalRotation({before.w * q.x + before.x * q.w, before.y * q.w + before.z * q.x,
                        before.z * q.w - before.y * q.x, before.w * q.w - before.x * q.x});
    if (wheelCenter != host::Vec3{}) {
        // A box centred off the object's origin: the origin swings round the centre.
        const host::Vec3 arm = host::scale(wheelCenter, t.localScale());
        t.setLocalPosition(t.localPosition() + before * arm - t.localRotation() * arm);
    }
}

void Wheel::Spin(double vehicleVelocity) {
    constexpr double kPi = 3.1415927410125732;
    // Past 100 km/h the eye cannot follow the rim anyway; the look stays at 100 km/h.
    const double n = vehicleVelocity < 27.77777862548828 ? vehicleVelocity * 60.0 : 1666.666748046875;
    wheelRPM = n / (wheelRadius * 2.0 * kPi);
    TurnMesh();
}

void Wheel::Burnout(double engineRPM, double engineMaxRPM, double engineMinRPM) {
    host::ParticleEmitter* smoke = wheelSmoke.get();
    if (!smoke) return;
    // Divided by the maximum, not by the range: a full-revving engine gives 0.82, not 1.
    double x = (engineRPM - engineMinRPM) / engineMaxRPM;
    if (!std::isfinite(x)) x = 0.0; // an engine without a speed range: no burnout
    wheelRPM = static_cast<double>(static_cast<float>(x * burnoutMaxWheelRPM));
    TurnMesh();
    smoke->emissionRate = static_cast<float>(x * burnoutMaxSmokeEmissionRate);
}

void Wheel::BurnoutStop() {
    if (host::ParticleEmitter* smoke = wheelSmoke.get()) smoke->emissionRate = 0.0f;
}
