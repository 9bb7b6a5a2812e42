#include "vehicle/Car.h"

#include <cmath>

#include "host/Host.h"
#include "host/Time.h"
#include "profile/Saturating.h"
#include "state/ScreenNames.h"

// Readings narrow to int32 with truncToInt32: NaN reads 0 and values past the range
// saturate, so a broken template can never make a reading undefined.
namespace {
/// Nearest integer, ties to even, whatever the FPU's rounding mode.
std::int32_t roundHalfEven(float x) {
    if (std::fabs(x - std::trunc(x)) == 0.5f) return truncToInt32(2.0 * std::round(double(x) / 2.0));
    return truncToInt32(double(std::round(x)));
}
} // namespace

std::int32_t Car::SpeedKMH(double metresPerSecond) {
    return roundHalfEven(static_cast<float>(metresPerSecond * 3.6));
}

// The stock car: the values a template that leaves a field alone drives with.
Car::Car() {
    engineTorqueCurve = TorqueCurve({1000, 3000, 4250, 5500}, {200, 373, 300, 200});
    drivetrainGearRatios = {2.84, 1.55, 1.0, 0.7};
}

std::int32_t Car::GetMaximumRPM() const {
    return truncToInt32(prepared ? drivetrain.GetMaxRPM() : engineTorqueCurve.GetMaxRPM());
}

std::int32_t Car::GetMinRPM() const {
    return truncToInt32(prepared ? drivetrain.GetMinRPM() : engineTorqueCurve.GetMinRPM());
}

const Wheel& Car::GetWheel(int index) const {
    switch (index) {
    case 0:
        return wheelLF;
    case 1:
        return wheelLR;
    case 2:
        return wheelRF;
    default:
        return wheelRR;
    }
}

void Car::SwitchCamera(bool on) {
    host::Camera* camera = vehicleCamera.get();
    if (!camera) return;
    camera->enabled = on;
    if (auto* listener = camera->gameObject().getComponent<host::AudioListener>()) listener->enabled = on;
}

void Car::EnableCamera() {
    SwitchCamera(true);
}
void Car::DisableCamera() {
    SwitchCamera(false);
}

void Car::onBegin() {
    vehicleHeight = 1.0f;
    vehicleWidth = 1.5f;
    vehicleWheelRadius = wheelMeshLF ? wheelMeshLF->worldBounds().size().y / 2.0f : 0.0f;
    drivetrain =
        Drivetrain(engineTorqueCurve, drivetrainGearRatios, drivetrainGearRatioFinalDrive, engineTuning,
                   transmissionTuning, transmissionGearsTuning, differentialTuning, differentialGearsTuning);
    resistance = Resistance(static_cast<double>(vehicleDragCoefficient), static_cast<double>(vehicleWidth),
                            static_cast<double>(vehicleHeight), static_cast<double>(vehicleMass), bodyTuning,
                            tiresTuning);
    wheelLF = Wheel(wheelMeshLF);
    wheelLR = Wheel(wheelMeshLR, tireParticleSystems.size() > 0 ? tireParticleSystems[0] : nullptr);
    wheelRF = Wheel(wheelMeshRF);
    wheelRR = Wheel(wheelMeshRR, tireParticleSystems.size() > 1 ? tireParticleSystems[1] : nullptr);
    // The mass is taken here too, so a field replaced later leaves the running car alone.
    preparedMass = vehicleMass;
    prepared = true;

    // Without a wheel to roll on or a mass to push, the integration would only make
    // NaNs; such a car stands still instead.
    cannotMove = !(vehicleWheelRadius > 0.0f && std::isfinite(vehicleWheelRadius) && preparedMass > 0.0f &&
                   std::isfinite(preparedMass));
    if (cannotMove)
        host().log().write("VEHICLE: car '" + gameObject().name +
                           "' has no measurable front-left wheel or no mass; it stays where it is");

    if (host::AudioSource* sound = ThrottleSound.get()) {
        // Only the race screens make engine noise; the showroom cars are silent.
        if (ScreenNames::isRaceScreen(host().activeScreen())) sound->play();
        sound->volume = 0.45f;
    }
}

void Car::onFixedStep() {
    if (!prepared || cannotMove || playback) return;
    const double dt = static_cast<double>(host::fixedDeltaTime());

    drivetrain.ComputeVehicleMovingForce(static_cast<float>(v), vehicleWheelRadius, controlsThrottle,
                                         controlsShiftUp, controlsShiftDown);
    resistance.ComputeDragForce(v);
    resistance.ComputeRollingFrictionForce(v);
    // The car's own mass, not the body-tuned one: the body upgrade only eases rolling friction.
    a = (drivetrain.GetVehicleMovingForce() + resistance.GetDragForce() +
         resistance.GetRollingFrictionForce()) /
        static_cast<double>(preparedMass);
    dv = a * dt;
    v = v + dv;

    // Never backwards, never past the engine's last curve point in this gear (a shift
    // down at speed brakes to the lower gear's limit at once). Clamped in single precision.
    const float vmax = static_cast<float>(drivetrain.GetMaxVelocityAtCurrentGear(vehicleWheelRadius));
    const float vf = static_cast<float>(v);
    v = static_cast<double>(vf < 0.0f ? 0.0f : (vf > vmax ? vmax : vf));

    ds = v * dt;
    if (host::GameObject* root = vehicleRoot.get()) {
        host::Transform& t = root->transform();
        host::Vec3 p = t.position();
        p.z = static_cast<float>(static_cast<double>(p.z) - ds);
        t.setPosition(p);
    }
    currentRPM = truncToInt32(drivetrain.GetCurrentRpm());
    currentSpeedKMH = SpeedKMH(v);
    currentGearActual = drivetrain.GetCurrentGear();
    currentDistance = currentDistance + ds;
}

CarSample Car::Sample() const {
    return {currentDistance, v, currentRPM, currentSpeedKMH, currentGearActual, controlsThrottle};
}

void Car::ShowRecorded(const CarSample& sample) {
    playback = true;
    if (host::GameObject* root = vehicleRoot.get()) {
        // The root has moved back by every metre covered so far.
        host::Transform& t = root->transform();
        host::Vec3 p = t.position();
        p.z = static_cast<float>(static_cast<double>(p.z) + currentDistance - sample.distance);
        t.setPosition(p);
    }
    currentDistance = sample.distance;
    v = sample.speed;
    currentRPM = sample.rpm;
    currentSpeedKMH = sample.kmh;
    currentGearActual = sample.gear;
    controlsThrottle = sample.throttle;
}

void Car::onFrame() {
    if (!prepared) return;
    std::int32_t reading;
    if (currentGearActual != 0 || currentSpeedKMH != 0) {
        wheelLR.BurnoutStop();
        wheelRR.BurnoutStop();
        wheelLF.Spin(v);
        wheelLR.Spin(v);
        wheelRF.Spin(v);
        wheelRR.Spin(v);
        reading = currentGearActual;
    } else {
        // Standing in neutral: the rear wheels spin with the engine and smoke; the
        // display shows first gear, the one the launch will engage.
        const double rpm = static_cast<double>(currentRPM);
        const double maxRpm = static_cast<double>(GetMaximumRPM());
        const double minRpm = static_cast<double>(GetMinRPM());
        wheelLR.Burnout(rpm, maxRpm, minRpm);
        wheelRR.Burnout(rpm, maxRpm, minRpm);
        reading = 1;
    }
    currentGearReading = reading;
    if (host::AudioSource* sound = ThrottleSound.get())
        sound->pitch = static_cast<float>(currentRPM) / 2000.0f + 0.3f;
}

void Car::remapRefs(const host::CloneMap& map) {
    map(vehicleRoot);
    map(bodyMesh);
    map(wheelMeshLF);
    map(wheelMeshLR);
    map(wheelMeshRF);
    map(wheelMeshRR);
    map(vehicleCamera);
    map(tireParticleSystems);
    map(ThrottleSound);
    // A clone of a car that already prepared itself prepares again, but its wheels
    // must not drive the original's meshes in between.
    wheelLF.remapRefs(map);
    wheelLR.remapRefs(map);
    wheelRF.remapRefs(map);
    wheelRR.remapRefs(map);
}
