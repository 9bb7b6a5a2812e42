// The set-up steps both race screens share (RaceLevel on "CasualRace", RaceLevelStory
// on "StoryRace"): finding the two placed cars, the camera shake, the front wheels,
// and the music (a car's levels are read and applied through vehicle/CarLevels).
#pragma once

#include <memory>
#include <utility>

#include "host/Ref.h"

namespace host {
class CameraShake;
class Host;
} // namespace host
class Car;

namespace RaceScreenSetup {

/// The Car of the active object tagged `tag`, or nullptr.
Car* findCar(host::Host& h, const char* tag);

/// Attaches a camera shake to the object of the car's camera; nullptr without a camera.
host::CameraShake* attachCameraShake(Car& car);

/// Front wheels straight for the strip: left front 180 degrees, right front 0 degrees
/// about the vertical axis (world rotation). The rear wheels are left alone.
void straightenFrontWheels(Car& car);

/// Pauses (or resumes) the audio source of the object tagged "Music", if there is one.
void pauseMusic(host::Host& h);
void resumeMusic(host::Host& h);

/// Starts the step's camera shake: magnitude speed / 340 (whole km/h of the player's car),
/// roughness 0.4, fade in 0.12 s, fade out 0.4 s. Returns the magnitude.
float shakeCamera(host::CameraShake* shake, const Car& playerCar);

} // namespace RaceScreenSetup

namespace host {
class GameObject;
class Text;
} // namespace host

namespace RaceScreenSetup {

/// What a race screen shows when a car is missing and no race can be built: the HUD
/// goes (so nothing reads the missing car) and a message with a way back to the map comes.
void showNoRace(host::GameObject* hud, host::GameObject* noRacePanel, host::Text* noRaceMessage,
                bool playerMissing);

} // namespace RaceScreenSetup

/// Holds an object its owner builds at set-up; a copy of the owner (a cloned component)
/// starts without one instead of sharing it.
template <class T> class SetUpOnce {
public:
    SetUpOnce() = default;
    SetUpOnce(const SetUpOnce&) {}
    SetUpOnce& operator=(const SetUpOnce&) { return *this; }
    T* get() const { return p_.get(); }
    T* operator->() const { return p_.get(); }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    template <class... Args> T& emplace(Args&&... args) {
        p_ = std::make_unique<T>(std::forward<Args>(args)...);
        return *p_;
    }
    void reset() { p_.reset(); }

private:
    std::unique_ptr<T> p_;
};
