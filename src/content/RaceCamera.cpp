#include "content/RaceCamera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/CameraShake.h"
#include "host/Host.h"
#include "vehicle/Car.h"

namespace content {

CarFrame carFrameOf(const Car& car) {
    CarFrame f;
    if (car.bodyMesh.empty()) return f;
    const host::MeshRenderer* body = car.bodyMesh.front().get();
    const host::Mesh* mesh = body ? body->mesh() : nullptr;
    if (!mesh) return f;
    // The body's box in the car's space: its placements up to the car's root, which it
    // sits under (no world matrix taken there and back); the world's way for a body that
    // does not.
    const host::Transform& root = car.gameObject().transform();
    const host::Transform& placed = body->gameObject().transform();
    host::Mat4 toCar; // the identity: a body on the root itself
    if (&placed != &root) {
        toCar = placed.localMatrix();
        const host::Transform* t = placed.parent();
        for (; t && t != &root; t = t->parent()) toCar = t->localMatrix() * toCar;
        if (!t) toCar = root.localToWorld().affineInverse() * placed.localToWorld();
    }
    const host::Bounds b = mesh->bounds.transformed(toCar);
    f.min = b.min();
    f.max = b.max();
    f.min.y = std::max(f.min.y, 0.0f);
    return f;
}

CarFrame RaceCamera::frameOf(const Car& car) {
    // A body right on the car's root (every car's is) has its box from its mesh's box and
    // its placement alone: the same values give the same box. Others are worked out each time.
    const host::MeshRenderer* body = car.bodyMesh.empty() ? nullptr : car.bodyMesh.front().get();
    const host::Mesh* mesh = body ? body->mesh() : nullptr;
    const host::Transform* t = body ? &body->gameObject().transform() : nullptr;
    FrameKey key{};
    const bool keep = mesh && t->parent() == &car.gameObject().transform();
    if (keep) key = {mesh->bounds, t->localPosition(), t->localScale(), t->localRotation()};
    if (keep && frameKnown_ && std::memcmp(&key, &frameKey_, sizeof key) == 0) return frame_;
    frame_ = carFrameOf(car);
    frameKey_ = key;
    frameKnown_ = keep;
    return frame_;
}

float RaceCamera::buzzAt(float speed) {
    return kBuzz * std::clamp((speed - kBuzzFrom) / (RaceCameraModes::kWideSpeed - kBuzzFrom), 0.0f, 1.0f);
}

void RaceCamera::kick(float strength) {
    kick_ = std::clamp(std::max(kick_, strength), 0.0f, 1.0f);
    if (const Car* c = player_.get())
        if (host::Camera* cam = c->vehicleCamera.get())
            if (auto* shake = cam->gameObject().getComponent<host::CameraShake>())
                shake->shake(0.9f * strength, 3.0f, 0.02f, 0.3f);
}

void RaceCamera::onFrame() {
    if (!player_) {
        host::GameObject* o = host().findWithTag("Player");
        player_ = o ? o->getComponent<Car>() : nullptr;
    }
    Car* car = player_.get();
    host::Camera* cam = car ? car->vehicleCamera.get() : nullptr;
    if (!car || !cam) return;

    const float dt = host().time().frameDeltaTime();
    if (sinceLaunch < 0.0f && car->GetCurrentDistance() > 0.0)
        sinceLaunch = 0.0f;
    else if (sinceLaunch >= 0.0f)
        sinceLaunch += dt;

    const float speed = float(car->GetVelocity());
    const CarFrame frame = frameOf(*car);
    if (!viewsKnown_ || !(frame.min == viewsOf_.min && frame.max == viewsOf_.max)) {
        viewsOf_ = frame;
        chase_ = RaceCameraModes::chase(frame, 0.0f);
        launch_ = RaceCameraModes::launch(frame);
        viewsKnown_ = true;
    }
    CameraPose chase = chase_; // placed by the box alone; the field widens with the speed
    chase.fieldOfView = RaceCameraModes::chaseFov(speed);
    if (sinceLaunch < 0.0f) {
        // On the line: both cars, the tree ahead and the rival's plate in view.
        mode = Mode::Chase;
        pose_ = chase;
    } else if (sinceLaunch < RaceCameraModes::kLaunchHold) {
        mode = Mode::Launch;
        pose_ = launch_;
    } else {
        const float blend = (sinceLaunch - RaceCameraModes::kLaunchHold) / RaceCameraModes::kLaunchBlend;
        mode = blend < 1.0f ? Mode::Launch : Mode::Chase;
        pose_ = RaceCameraModes::blend(launch_, chase, blend);
    }
    // The punch: the view narrows a few degrees and springs back within a third of a second.
    pose_.fieldOfView *= 1.0f - 0.07f * kick_;
    kick_ = std::max(0.0f, kick_ - dt * 3.0f);

    if (auto* shake = cam->gameObject().getComponent<host::CameraShake>()) {
        // A fine buzz over the race's slow sway, growing with the speed: the road felt
        // through the car. One short shake a frame, weighed by the frame's length so the
        // buzz is the same at any frame rate.
        const float buzz = buzzAt(speed) * std::sqrt(std::clamp(dt * 60.0f, 0.0f, 4.0f));
        if (buzz > 0.0f && mode != Mode::Finish) shake->shake(buzz, kBuzzRoughness, 0.02f, 0.12f);
        shake->placeAt(pose_.position, pose_.rotation);
    } else {
        cam->gameObject().transform().setLocalPosition(pose_.position);
        cam->gameObject().transform().setLocalRotation(pose_.rotation);
    }
    cam->fieldOfView = pose_.fieldOfView;

    host::Camera* finish = finishCamera.get();
    if (!finish) return;
    const bool atLine = car->GetCurrentDistance() >= double(raceLength - RaceCameraModes::kFinishLead);
    if (atLine) {
        mode = Mode::Finish;
        const host::Vec3 target = car->gameObject().transform().position() + host::Vec3{0.0f, 0.7f, 0.0f};
        const CameraPose p = RaceCameraModes::finishLine(-raceLength, finishX, target);
        finish->gameObject().transform().setPosition(p.position);
        finish->gameObject().transform().setRotation(p.rotation);
        finish->fieldOfView = p.fieldOfView;
    }
    if (finish->enabled != atLine) finish->enabled = atLine;
}

void RaceCamera::remapRefs(const host::CloneMap& map) {
    map(finishCamera);
    map(player_);
}

} // namespace content
