#include "race/RaceScreenSetup.h"

#include "profile/ProfileKeys.h"
#include "host/Host.h"
#include "vehicle/Car.h"

namespace RaceScreenSetup {

Car* findCar(host::Host& h, const char* tag) {
    host::GameObject* o = h.findWithTag(tag);
    return o ? o->getComponent<Car>() : nullptr;
}

host::CameraShake* attachCameraShake(Car& car) {
    host::Camera* camera = car.vehicleCamera.get();
    if (!camera) return nullptr;
    return &camera->gameObject().addComponent<host::CameraShake>();
}

void straightenFrontWheels(Car& car) {
    if (host::MeshRenderer* lf = car.wheelMeshLF.get())
        lf->gameObject().transform().setRotation(host::Quat::angleAxis(180.0f, host::Vec3::up()));
    if (host::MeshRenderer* rf = car.wheelMeshRF.get())
        rf->gameObject().transform().setRotation(host::Quat::identity());
}

namespace {
host::AudioSource* music(host::Host& h) {
    host::GameObject* o = h.findWithTag("Music");
    return o ? o->getComponent<host::AudioSource>() : nullptr;
}
} // namespace

void pauseMusic(host::Host& h) {
    if (host::AudioSource* a = music(h)) a->pause();
}

void resumeMusic(host::Host& h) {
    if (host::AudioSource* a = music(h)) a->unPause();
}

CarLevels readStoredLevels(const host::ProfileStore& profile, std::int32_t carNumber) {
    using namespace ProfileKeys;
    CarLevels l;
    l.engineLevel = profile.readInt(perCar(engineLevel, carNumber), 0);
    l.transmissionLevel = profile.readInt(perCar(transmissionLevel, carNumber), 0);
    l.transGearsLevel = profile.readInt(perCar(transGearsLevel, carNumber), kRaceGearsDefault);
    l.differentialLevel = profile.readInt(perCar(differentialLevel, carNumber), 0);
    l.differentialGearsLevel = profile.readInt(perCar(differentialGearsLevel, carNumber), kRaceGearsDefault);
    l.bodyLevel = profile.readInt(perCar(bodyLevel, carNumber), 0);
    l.gripLevel = profile.readInt(perCar(gripLevel, carNumber), 0);
    return l;
}

namespace {
bool isLevel(std::int32_t v) {
    return v >= 0 && v <= kMaxLevel;
}
bool isPreset(std::int32_t v) {
    return v >= 0 && v <= kMaxPreset;
}
TuningType level(std::int32_t v) {
    return static_cast<TuningType>(v);
}
GearsTuningType preset(std::int32_t v) {
    return static_cast<GearsTuningType>(v);
}
} // namespace

void applyLevels(Car& car, const CarLevels& l) {
    if (isLevel(l.engineLevel)) car.engineTuning = EngineTuning(level(l.engineLevel));
    if (isLevel(l.transmissionLevel)) car.transmissionTuning = TransmissionTuning(level(l.transmissionLevel));
    if (isPreset(l.transGearsLevel))
        car.transmissionGearsTuning = TransmissionGearsTuning(preset(l.transGearsLevel));
    if (isLevel(l.differentialLevel)) car.differentialTuning = DifferentialTuning(level(l.differentialLevel));
    if (isPreset(l.differentialGearsLevel))
        car.differentialGearsTuning = DifferentialGearsTuning(preset(l.differentialGearsLevel));
    if (isLevel(l.bodyLevel)) car.bodyTuning = BodyTuning(level(l.bodyLevel));
    if (isLevel(l.gripLevel)) car.tiresTuning = TiresTuning(level(l.gripLevel));
}

float shakeCamera(host::CameraShake* shake, const Car& playerCar) {
    const float speed = static_cast<float>(playerCar.GetCurrentSpeedKMH()) / 340.0f;
    if (shake) shake->shake(speed, 0.4f, 0.12f, 0.4f);
    return speed;
}

} // namespace RaceScreenSetup

namespace RaceScreenSetup {

void showNoRace(host::GameObject* hud, host::GameObject* noRacePanel, host::Text* noRaceMessage,
                bool playerMissing) {
    if (hud) hud->setActive(false);
    if (noRacePanel) noRacePanel->setActive(true);
    if (noRaceMessage)
        noRaceMessage->text = playerMissing ? "No car to race yet: buy one at the dealer first."
                                            : "No opponent showed up for this race.";
    if (host::Host::exists())
        host::current().log().write(playerMissing ? "RACE: no car tagged Player, no race"
                                                  : "RACE: no car tagged Enemy, no race");
}

} // namespace RaceScreenSetup
