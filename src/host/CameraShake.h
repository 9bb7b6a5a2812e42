// Camera shake: attach to a camera's object, then start shakes on it. Each shake
// fades in, then fades out; overlapping shakes add up. The summed offset moves and
// tilts the object about its rest placement every frame.
#pragma once

#include <vector>

#include "host/Component.h"
#include "host/Math.h"

namespace host {

class CameraShake : public ComponentOf<CameraShake> {
public:
    /// How far a shake of magnitude 1 moves (m) and tilts (degrees) the camera, per axis.
    Vec3 positionInfluence = {0.05f, 0.05f, 0.03f};
    Vec3 rotationInfluence = {0.6f, 0.6f, 0.6f};

    /// Starts one shake. Roughness is noise speed (higher is jerkier); times in seconds.
    void shake(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    /// Moves the placement the shakes are about (local to the object's parent) and puts
    /// the object there with the current offset: a camera that moves and shakes.
    void placeAt(Vec3 localPosition, Quat localRotation);
    int activeShakes() const { return static_cast<int>(shakes_.size()); }
    Vec3 positionOffset() const { return posOffset_; }
    Vec3 rotationOffset() const { return rotOffset_; }

    void onBegin() override;
    void onFrame() override;

private:
    struct Instance {
        float magnitude, roughness, fadeIn, fadeOut;
        float age = 0.0f;
        float tick = 0.0f;
    };
    std::vector<Instance> shakes_;
    unsigned seed_ = 1;
    Vec3 restPosition_;
    Quat restRotation_;
    Vec3 posOffset_, rotOffset_;
    bool rested_ = false;
};

} // namespace host
