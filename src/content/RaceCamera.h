// The race's camera director: it places the player's car camera in the chase view
// while the car waits on the line, cuts to the launch view for its first second,
// blends back to the chase view,
// widens the chase view's field with the speed, and hands over to a camera at the
// finish line as the player's car reaches it. The car camera keeps its shake (the
// race's, started every step) on top of the placement, buzzes a little at speed, and
// kick() adds a short punch (a perfect shift). The placements are RaceCameraModes', shared with replays.
#pragma once

#include "content/RaceCameraModes.h"
#include "host/Component.h"
#include "host/Ref.h"
#include "host/Render.h"

class Car;

namespace content {

/// The car's body box in its own space, from its first body mesh (the default box
/// without one).
CarFrame carFrameOf(const Car& car);

class RaceCamera : public host::ComponentOf<RaceCamera> {
public:
    enum class Mode { Launch, Chase, Finish };

    /// The camera standing at the finish line, off until its moment.
    host::Ref<host::Camera> finishCamera;
    /// Length of the race, m; the finish line is at z = -raceLength.
    float raceLength = 402.0f;
    /// x of the finish camera, m: beyond the outside wall of the player's lane.
    static constexpr float kFinishX = -18.0f;
    float finishX = kFinishX;

    Mode mode = Mode::Launch;
    /// Game seconds since the player's car moved off; negative while it waits.
    float sinceLaunch = -1.0f;

    /// The buzz of the view at speed: none below kBuzzFrom, growing to kBuzz at the
    /// chase view's widest (RaceCameraModes::kWideSpeed).
    static constexpr float kBuzzFrom = 25.0f;      ///< m/s (90 km/h)
    static constexpr float kBuzz = 0.09f;          ///< shake magnitude started a frame
    static constexpr float kBuzzRoughness = 11.0f; ///< fast: a buzz, not a sway
    /// Shake magnitude of the buzz at `speed` m/s, for a frame of 1/60 s.
    static float buzzAt(float speed);

    /// A short punch of the view: a narrower field that springs back, and a shake.
    void kick(float strength);

    /// The pose the car camera takes now, in the car's space (tests and replays).
    CameraPose carPose() const { return pose_; }

    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;

private:
    /// carFrameOf(car), worked out again only when the body's mesh or a placement between
    /// it and the car's root changed.
    CarFrame frameOf(const Car& car);

    host::Ref<Car> player_;
    CameraPose pose_;
    // What the last box was worked out from (compared as bytes: no padding inside).
    struct FrameKey {
        host::Bounds bounds;
        host::Vec3 position, scale;
        host::Quat rotation;
    };
    static_assert(sizeof(FrameKey) == sizeof(host::Bounds) + 2 * sizeof(host::Vec3) + sizeof(host::Quat));
    FrameKey frameKey_;
    bool frameKnown_ = false;
    CarFrame frame_;
    /// The chase (at rest) and launch views of the car box `viewsOf_`: the same box, the
    /// same views, so they are worked out again only when the box changes.
    CarFrame viewsOf_;
    CameraPose chase_, launch_;
    bool viewsKnown_ = false;
    float kick_ = 0.0f; ///< 0 to 1, decays
};

} // namespace content
