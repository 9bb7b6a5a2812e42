// Camera shake: attach to a camera's object, then start shakes on it. Each shake
// fades in, then fades out; overlapping shakes add up. The summed offset moves and
// tilts the object about its rest placement every frame.
//
// Shakes that share a roughness and fade times are merged into one state: the race
// starts one every fixed step, so some 26 overlap. Their sum, each with a noise of its
// own, is noise whose power is the sum of the shakes' squared amplitudes. The merged
// state keeps that sum exactly (as moments of the shakes' start and end times, since
// each shake's amplitude is linear in time within a fade) and draws one noise for all:
// the same amplitude at every moment, a few noise calls per frame instead of three per
// shake. Two layers of noise keep it from resting at the lattice points of a single
// one, and it runs a little faster to make up for the shakes' own fading, which the
// sum of separate shakes jiggles with.
#pragma once

#include <cstddef>
#include <vector>

#include "host/Component.h"
#include "host/Math.h"

namespace host {

class CameraShake final : public ComponentOf<CameraShake> {
public:
    /// How far a shake of magnitude 1 moves (m) and tilts (degrees) the camera, per axis.
    Vec3 positionInfluence = {0.05f, 0.05f, 0.03f};
    Vec3 rotationInfluence = {0.6f, 0.6f, 0.6f};

    /// Starts one shake. Roughness is noise speed (higher is jerkier); times in seconds.
    void shake(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    /// Moves the placement the shakes are about (local to the object's parent) and puts
    /// the object there with the current offset: a camera that moves and shakes.
    void placeAt(Vec3 localPosition, Quat localRotation);
    /// Shakes started and not yet faded out.
    int activeShakes() const;
    Vec3 positionOffset() const { return posOffset_; }
    Vec3 rotationOffset() const { return rotOffset_; }

    void onBegin() override;
    void onFrame() override;

private:
    /// One shake's squared magnitude and start, on its group's clock (s).
    struct Start {
        double magnitude2;
        double at;
    };
    /// Σ m², Σ m²·t and Σ m²·t² over some shakes, for a time t of each.
    struct Moments {
        double m0 = 0.0, m1 = 0.0, m2 = 0.0;
        void add(double magnitude2, double t, double sign);
        /// Σ m²·(t − now)².
        double spread(double now) const;
    };
    /// The shakes of one roughness and pair of fade times, merged.
    struct Group {
        float roughness = 0.0f, fadeIn = 0.0f, fadeOut = 0.0f; ///< as given to shake(), s
        float tick = 0.0f;                                     ///< noise position
        float tickSpeed = 0.0f;                                ///< noise cells per second
        double clock = 0.0;                                    ///< s of frames since the group's first shake
        std::vector<Start> starts; ///< oldest first; the first `falling` are fading out
        std::size_t falling = 0;
        Moments risingMoments;  ///< of the fading-in shakes, about their start times
        Moments fallingMoments; ///< of the fading-out shakes, about their end times
        /// Advances by a frame; returns the summed squared amplitude.
        double advance(float dt);
    };

    std::vector<Group> groups_;
    unsigned seed_ = 1;
    Vec3 restPosition_;
    Quat restRotation_;
    Vec3 posOffset_, rotOffset_;
    Quat rotTurn_; ///< Quat::euler(rotOffset_): a camera placed every frame turns by it again
    bool rested_ = false;
};

} // namespace host
