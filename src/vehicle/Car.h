// The component that makes one car drive. It sits on the root of every car template.
// On its first frame it measures its wheel and builds its drivetrain, resistance
// model and wheels from its public fields; every fixed step it integrates its motion
// along the strip (towards −z) from the driver's three controls; every frame it turns
// the wheels, shows the burnout and sets the engine sound.
//
// The physics fields and tuning objects are plain values. The drivetrain and the
// resistance model copy what they need when the car prepares itself, so anything
// stored in the fields after that has no effect on the running car; a clone copies
// the values of its template.
#pragma once

#include <cstdint>
#include <vector>

#include "host/Audio.h"
#include "host/Component.h"
#include "host/GameObject.h"
#include "host/Ref.h"
#include "host/Render.h"
#include "vehicle/BodyTuning.h"
#include "vehicle/CarSample.h"
#include "vehicle/DifferentialGearsTuning.h"
#include "vehicle/DifferentialTuning.h"
#include "vehicle/Drivetrain.h"
#include "vehicle/EngineTuning.h"
#include "vehicle/Resistance.h"
#include "vehicle/TiresTuning.h"
#include "vehicle/TorqueCurve.h"
#include "vehicle/TransmissionGearsTuning.h"
#include "vehicle/TransmissionTuning.h"
#include "vehicle/Wheel.h"

class Car final : public host::ComponentOf<Car> {
public:
    Car();

    // --- Scene members, set by the car template -------------------------------------
    /// The object moved along the strip: the one carrying this Car or an ancestor.
    host::Ref<host::GameObject> vehicleRoot;
    /// The painted body parts (recoloured by the menus and the opponent's paint).
    std::vector<host::Ref<host::MeshRenderer>> bodyMesh;
    host::Ref<host::MeshRenderer> wheelMeshLF, wheelMeshLR, wheelMeshRF, wheelMeshRR;
    /// The car's own view; its object also carries an AudioListener.
    host::Ref<host::Camera> vehicleCamera;
    /// Element 0: left-rear tire smoke, element 1: right-rear.
    std::vector<host::Ref<host::ParticleEmitter>> tireParticleSystems;
    /// The engine sound.
    host::Ref<host::AudioSource> ThrottleSound;

    // --- Physics values, set by the car template ---------------------------------------
    float vehicleDragCoefficient = 0.5f;         ///< dimensionless, 0.5 by default
    float vehicleMass = 1500.0f;                 ///< kg, 1500 by default
    TorqueCurve engineTorqueCurve;               ///< 1000 to 5500 RPM by default
    std::vector<double> drivetrainGearRatios;    ///< first gear first; 2.84, 1.55, 1.0, 0.7 by default
    double drivetrainGearRatioFinalDrive = 2.73; ///< final drive, 2.73 by default
    std::int32_t bestRPM = 5800;                 ///< ideal shift speed, RPM

    // --- Upgrade levels; replaced by the race screens and the upgrade shop before the first frame
    EngineTuning engineTuning{TuningType::Level0Stock};
    TransmissionTuning transmissionTuning{TuningType::Level0Stock};
    TransmissionGearsTuning transmissionGearsTuning{GearsTuningType::Stock};
    DifferentialTuning differentialTuning{TuningType::Level0Stock};
    DifferentialGearsTuning differentialGearsTuning{GearsTuningType::Stock};
    BodyTuning bodyTuning{TuningType::Level0Stock};
    TiresTuning tiresTuning{TuningType::Level0Stock};

    // --- Controls (the driver sets all three every fixed step of a race) ----------------
    /// Throttle 0 to 1.
    void SetControlsThrottle(double value) { controlsThrottle = value; }
    /// Above 0 means pressed.
    void SetControlsShiftUp(double value) { controlsShiftUp = value; }
    /// Above 0 means pressed.
    void SetControlsShiftDown(double value) { controlsShiftDown = value; }

    /// Switch the car's camera and its audio listener on or off (nothing without a camera).
    void EnableCamera();
    void DisableCamera();

    // --- Readings of the last fixed step (the gear reading: of the last frame) ----------
    std::int32_t GetCurrentRPM() const { return currentRPM; }
    std::int32_t GetRedlineRPM() const { return bestRPM; }
    /// The engine's last curve point, truncated. Before the car has prepared itself,
    /// the curve it will build its engine from.
    std::int32_t GetMaximumRPM() const;
    /// The engine's first curve point (idle), truncated; as GetMaximumRPM before preparation.
    std::int32_t GetMinRPM() const;
    std::int32_t GetCurrentSpeedKMH() const { return currentSpeedKMH; }
    std::int32_t GetCurrentGearActual() const { return currentGearActual; }
    std::int32_t GetCurrentGearReading() const { return currentGearReading; }
    /// Metres travelled since the car was created.
    double GetCurrentDistance() const { return currentDistance; }

    // --- Diagnostics for tools and tests -------------------------------------------------
    /// Speed in m/s after the last step.
    double GetVelocity() const { return v; }
    /// The throttle the driver set, 0 to 1 (the engine's sound follows it).
    double GetControlsThrottle() const { return controlsThrottle; }
    /// Whether onBegin has built the drivetrain.
    bool IsPrepared() const { return prepared; }
    /// The wheel radius measured at preparation, m.
    float GetWheelRadius() const { return vehicleWheelRadius; }
    const Drivetrain& GetDrivetrain() const { return drivetrain; }
    const Resistance& GetResistance() const { return resistance; }
    const Wheel& GetWheel(int index) const; ///< 0 LF, 1 LR, 2 RF, 3 RR

    /// The displayed speed of `metresPerSecond`: × 3.6 narrowed to single precision, then
    /// the nearest whole km/h with ties to even (99.5 gives 100, 100.5 gives 100).
    static std::int32_t SpeedKMH(double metresPerSecond);

    // --- Playback ------------------------------------------------------------------------
    /// What the car shows now, as a sample (after its last fixed step).
    CarSample Sample() const;
    /// Shows the car as a recording has it instead of driving it: from the first call its
    /// fixed step moves nothing, its getters report `sample`, the wheels and the engine
    /// sound follow it, and the car stands `sample.distance` metres down the strip from
    /// where it was created (a distance between two steps places it between them).
    void ShowRecorded(const CarSample& sample);
    /// True once ShowRecorded has been called: the car is a puppet of a recording.
    bool IsPlayback() const { return playback; }

    // --- Host hooks --------------------------------------------------------------------
    void onBegin() override;
    void onFixedStep() override;
    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;

private:
    void SwitchCamera(bool on);

    float vehicleWidth = 1.5f;       ///< m, fixed for every car
    float vehicleHeight = 1.0f;      ///< m, fixed for every car
    float vehicleWheelRadius = 0.0f; ///< m, measured at preparation
    float preparedMass = 1500.0f;    ///< kg, vehicleMass as it stood at preparation
    Drivetrain drivetrain;
    Resistance resistance;
    double a = 0.0;  ///< m/s², last step
    double dv = 0.0; ///< m/s, last step
    double v = 0.0;  ///< m/s, never negative
    double ds = 0.0; ///< m, last step
    Wheel wheelLF, wheelLR, wheelRF, wheelRR;
    double controlsThrottle = 0.0;
    double controlsShiftUp = 0.0;
    double controlsShiftDown = 0.0;
    std::int32_t currentRPM = 0;         ///< engine RPM truncated toward zero
    std::int32_t currentSpeedKMH = 0;    ///< km/h, nearest, ties to even
    std::int32_t currentGearActual = 1;  ///< 0 = neutral
    std::int32_t currentGearReading = 1; ///< what the cluster shows
    double currentDistance = 0.0;        ///< m
    bool prepared = false;
    bool cannotMove = false; ///< no usable wheel or mass: the car stays where it is
    bool playback = false;   ///< shown from a recording (ShowRecorded), not driven
};
