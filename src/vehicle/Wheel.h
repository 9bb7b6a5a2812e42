// One visible wheel: turns its mesh once per rendered frame to match the car's speed
// (purely a look; the physics never reads it). The rear wheels also own a tire-smoke
// emitter for the burnout a car shows while revving in neutral before the start.
#pragma once

#include "host/Math.h"
#include "host/Ref.h"
#include "host/Render.h"

class Wheel {
public:
    Wheel() = default;
    /// A wheel without smoke; measures the radius from the mesh as it stands.
    explicit Wheel(host::Ref<host::MeshRenderer> wheelMesh);
    /// A wheel with a tire-smoke emitter.
    Wheel(host::Ref<host::MeshRenderer> wheelMesh, host::Ref<host::ParticleEmitter> wheelSmoke);

    /// Roll with the car at `vehicleVelocity` m/s; above 100 km/h the wheel keeps the look of 100 km/h.
    void Spin(double vehicleVelocity);
    /// Spin in place with the engine and smoke (speeds in RPM). A wheel without smoke ignores it.
    void Burnout(double engineRPM, double engineMaxRPM, double engineMinRPM);
    /// Smoke off.
    void BurnoutStop();

    /// Half the y extent of the mesh's world box at construction, m (0.3 for the stock wheels).
    double wheelRadius = 0.0;

    double GetWheelRPM() const { return wheelRPM; }
    float GetRotationAngle() const { return rotationAngle; }
    const host::Ref<host::MeshRenderer>& GetWheelMesh() const { return wheelMesh; }
    /// Repoints the mesh and smoke into a cloned car.
    template <class Map> void remapRefs(const Map& map) {
        map(wheelMesh);
        map(wheelSmoke);
    }

private:
    void TurnMesh();

    host::Ref<host::MeshRenderer> wheelMesh;
    host::Ref<host::ParticleEmitter> wheelSmoke;
    double burnoutMaxWheelRPM = 400.0;          ///< wheel RPM at a burnout factor of 1
    double burnoutMaxSmokeEmissionRate = 250.0; ///< particles per second at a burnout factor of 1
    double wheelRPM = 0.0;                      ///< RPM used by the last animation
    host::Vec3 wheelCenter;     ///< the axle's point: centre of the mesh's box, in the mesh's space
    float rotationAngle = 0.0f; ///< degrees turned in the last animation
    host::Vec3 rotationAxis;    ///< the axle's direction: the mesh's own x axis
    float turnAngle_ = 0.0f;    ///< degrees of turn_, the last turn made
    host::Quat turn_;
};
