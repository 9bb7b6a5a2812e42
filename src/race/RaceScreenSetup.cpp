/*
 * Stateless helpers that find, prepare and shake what a race screen needs. Cars and music are
 * looked up by tag and the wheels and camera through the car's own references; a missing one is
 * skipped or returned as nullptr, so a screen without music or a camera still gets its race. If
 * either car is missing, setUpRace calls showNoRace and stops there.
 */
#include "race/RaceScreenSetup.h"

#include "host/Host.h"
#include "vehicle/Car.h"

namespace RaceScreenSetup {

Car* findCar(host::Host& h, const char* tag) {
    host::GameObject* o = h.findWithTag(tag);
    // An object with the tag but no Car on it also counts as no car.
    return o ? o->getComponent<Car>() : nullptr;
}

host::CameraShake* attachCameraShake(Car& car) {
    host::Camera* camera = car.vehicleCamera.get();
    if (!camera) return nullptr;
    return &camera->gameObject().addComponent<host::CameraShake>();
}

void straightenFrontWheels(Car& car) {
    // The rotation is set outright, not added to the present one, so a second call leaves the
    // wheels the same.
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

float shakeCamera(host::CameraShake* shake, const Car& playerCar) {
    // 170 km/h gives 0.5, and above 340 km/h the value passes 1, as nothing clamps it. It is
    // returned even without a shake, so the caller's speed field stays current.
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
