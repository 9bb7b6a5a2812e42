/*
 * Plays the last recorded race over the results screen. Watch re-runs a copy of the recording with
 * every step kept, and only if the outcome matches does it hide the panels, place the stage, cars
 * and camera, and set the cursor. From then on onFrame turns frame time into steps along that
 * cursor, and show draws the cars, camera and HUD purely from the kept samples. Close undoes what
 * Watch set up; the other controls do nothing unless `watching` is set.
 */
#include "replay/ReplayViewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/DecimalText.h"
#include "host/Host.h"
#include "hud/SpeedUnits.h"
#include "profile/PlayerSettings.h"
#include "race/RaceScreenSetup.h"
#include "vehicle/Car.h"

namespace {
constexpr host::Vec3 kPlayerStart{-12.0f, 0.0f, 0.0f};
constexpr host::Vec3 kOpponentStart{-9.0f, 0.0f, 0.0f};
} // namespace

void ReplayViewer::onBegin() {
    if (host::Button* b = watchButton.get()) b->interactable = RaceRecording::last.complete;
    if (host::GameObject* o = hud.get()) o->setActive(false);
}

// Null before Watch has placed the car, after Close has cleared the reference, or when the
// template did not load; show draws nothing without both cars.
Car* ReplayViewer::PlayerCar() const {
    host::GameObject* o = player_.get();
    return o ? o->getComponent<Car>() : nullptr;
}

Car* ReplayViewer::OpponentCar() const {
    host::GameObject* o = opponent_.get();
    return o ? o->getComponent<Car>() : nullptr;
}

void ReplayViewer::Watch() {
    if (watching || !RaceRecording::last.complete) return;
    host::Host& h = host();
    // Playback reads this copy rather than the shared last recording, so the distance, step length
    // and final time stay those of the race that was re-run.
    replay = RaceRecording::last;
    // The samples must be kept here: playback has no other source, and an empty list is refused
    // below.
    run = ReplayRun::Of(replay, true);
    // A recording that does not re-run to its own race is not shown as if it were.
    if (!run.Reproduces(replay) || run.player.empty()) {
        h.log().write("REPLAY: the last race's recording does not re-run to the same race");
        if (host::Button* b = watchButton.get()) b->interactable = false;
        return;
    }
    watching = true;
    wasActive_.clear();
    for (auto& r : hideWhileWatching) {
        host::GameObject* o = r.get();
        // An entry is pushed for an empty reference too, so index k here still matches index k of
        // the hidden list when Close restores it.
        wasActive_.push_back(o && o->activeSelf());
        if (o) o->setActive(false);
    }
    if (host::GameObject* o = hud.get()) o->setActive(true);
    if (buildStage) stage_ = &buildStage(h, static_cast<float>(replay.distance));
    auto place = [&](const RacerRecord& who, host::Vec3 at, const std::shared_ptr<host::Material>& paint) {
        host::GameObject* t = h.loadTemplate(who.car);
        if (!t) return host::Ref<host::GameObject>();
        host::GameObject& clone = h.instantiate(*t, at, host::Quat::identity());
        if (Car* car = clone.getComponent<Car>()) {
            car->DisableCamera();
            RaceScreenSetup::straightenFrontWheels(*car);
            if (paint)
                for (auto& r : car->bodyMesh)
                    if (host::MeshRenderer* m = r.get()) m->setMaterial(paint);
        }
        return host::Ref<host::GameObject>(&clone);
    };
    // An index outside 0 to 5 gives null, which leaves the car in its template's own materials.
    auto paintOf = [](const std::array<std::shared_ptr<host::Material>, 6>& paints, std::int32_t i) {
        return i >= 0 && i < 6 ? paints[static_cast<std::size_t>(i)] : nullptr;
    };
    player_ = place(replay.player, kPlayerStart, paintOf(playerPaints, replay.player.paint));
    opponent_ = place(replay.opponent, kOpponentStart, paintOf(rivalPaints, replay.opponent.paint));
    host::GameObject& cam = h.createObject("ReplayCamera");
    auto& c = cam.addComponent<host::Camera>();
    c.depth = 10.0f; // over the screen's own camera and the strip's
    c.background = {0.55f, 0.70f, 0.85f, 1.0f};
    c.clouds = true;
    cam.addComponent<host::AudioListener>();
    camera_ = &cam;
    RaceScreenSetup::pauseMusic(h);
    // The lead-in in steps: with a fixed step of 0.02 s, one second is 50 steps, so a race
    // starting on step 200 plays from 150. A start earlier than the lead-in begins at 0.
    const double lead = kLeadIn / static_cast<double>(replay.fixedStep);
    cursor = std::max(0.0, static_cast<double>(run.raceStartStep) - lead);
    held_ = 0.0;
    // The list's size stands for "never moved": the cursor stops at size - 1, so the time since
    // launch then stays at -1.
    launchStep_ = run.player.size();
    for (std::size_t k = 0; k < run.player.size(); ++k)
        if (run.player[k].distance > 0.0) {
            launchStep_ = k;
            break;
        }
    show(cursor);
}

void ReplayViewer::Close() {
    if (!watching) return;
    host::Host& h = host();
    watching = false;
    // Clearing each reference as its object goes makes PlayerCar and OpponentCar return null until
    // the next Watch.
    for (host::Ref<host::GameObject>* r : {&stage_, &player_, &opponent_, &camera_})
        if (host::GameObject* o = r->get()) {
            h.destroy(*o);
            *r = nullptr;
        }
    if (host::GameObject* o = hud.get()) o->setActive(false);
    for (std::size_t k = 0; k < hideWhileWatching.size(); ++k)
        if (host::GameObject* o = hideWhileWatching[k].get())
            o->setActive(k < wasActive_.size() && wasActive_[k]);
    RaceScreenSetup::resumeMusic(h);
}

void ReplayViewer::NextCamera() {
    if (!watching) return;
    if (cameras.empty()) return;
    cameraIndex = (cameraIndex + 1) % cameras.size();
    // Drawn at once because onFrame no longer calls show during the hold at the end, where a tap
    // must still change the view.
    show(cursor);
}

void ReplayViewer::ToggleSlowMotion() {
    if (!watching) return;
    slowMotion = !slowMotion;
    // The label names what the next tap does, not the current state.
    if (host::Text* t = slowText.get()) t->text = slowMotion ? "NORMAL" : "SLOW-MO";
}

void ReplayViewer::onFrame() {
    if (!watching) return;
    // Watch refuses an empty run, so this subtraction cannot wrap below zero while `watching` is
    // set.
    const double last = static_cast<double>(run.player.size() - 1);
    // The cursor is clamped to exactly `last`, so the hold starts counting on the frame after the
    // final picture was drawn, and in real time even in slow motion.
    if (cursor >= last) {
        held_ += static_cast<double>(host().time().frameDeltaTime());
        if (held_ >= kHoldAtEnd) Close();
        return;
    }
    // A frame of 0.01 s with a fixed step of 0.02 s moves the cursor half a step, or an eighth in
    // slow motion.
    const double steps =
        static_cast<double>(host().time().frameDeltaTime()) / static_cast<double>(replay.fixedStep);
    cursor = std::min(last, cursor + steps * (slowMotion ? kSlowMotion : 1.0));
    show(cursor);
}

void ReplayViewer::show(double at) {
    Car* p = PlayerCar();
    Car* o = OpponentCar();
    if (!p || !o || run.player.empty()) return;
    // At 12.25, i is 12, j is 13 and f is 0.25, so distances of 100 and 104 show as 101. On the
    // last sample j equals i. The same indices read the opponent's samples, so both lists must be
    // equally long.
    const std::size_t i = std::min(static_cast<std::size_t>(at), run.player.size() - 1);
    const std::size_t j = std::min(i + 1, run.player.size() - 1);
    const double f = at - static_cast<double>(i);
    // The recorded values of the step shown; only the place is eased between two steps.
    auto between = [&](const std::vector<CarSample>& s) {
        CarSample out = s[i];
        out.distance = s[i].distance + (s[j].distance - s[i].distance) * f;
        return out;
    };
    const CarSample ps = between(run.player), os = between(run.opponent);
    p->ShowRecorded(ps);
    o->ShowRecorded(os);

    // The clamp keeps the starting index of 1 valid when the screen has only one camera row.
    const ReplayCamera* row = cameras.empty() ? nullptr : &cameras[std::min(cameraIndex, cameras.size() - 1)];
    host::GameObject* c = camera_.get();
    if (row && c) {
        const double dt = static_cast<double>(replay.fixedStep);
        // Negative until the car first moves, then seconds: 50 steps past the launch at 0.02 s
        // gives 1.0.
        const float sinceLaunch = at < static_cast<double>(launchStep_)
                                      ? -1.0f
                                      : static_cast<float>((at - static_cast<double>(launchStep_)) * dt);
        const ReplayCamera::Pose pose = row->pose({p, o, -static_cast<float>(replay.distance), sinceLaunch});
        c->transform().setPosition(pose.position);
        c->transform().setRotation(pose.rotation);
        if (auto* cam = c->getComponent<host::Camera>()) cam->fieldOfView = pose.fieldOfView;
    }

    const CarSample& now = run.player[i];
    if (host::Text* t = rpmText.get()) t->text = std::to_string(now.rpm);
    if (host::Text* t = gearText.get()) t->text = now.gear == 0 ? "N" : std::to_string(now.gear);
    if (host::Text* t = speedText.get())
        t->text = std::to_string(
            SpeedUnits::Shown(mph ? PlayerSettings::kMph : PlayerSettings::kKmh, now.kmh, now.speed));
    if (host::Text* t = timeText.get()) {
        const double dt = static_cast<double>(replay.fixedStep);
        // Sample i is the state after step i + 1, hence the added one: with a start on step 200
        // and 0.02 s steps, sample 249 reads 1.00. The clamp holds 0 through the countdown and the
        // player's recorded time after the finish.
        const double clock =
            std::clamp((static_cast<double>(i) + 1.0 - static_cast<double>(run.raceStartStep)) * dt, 0.0,
                       static_cast<double>(replay.outcome.playerTime));
        t->text = host::fixedText(clock, 2);
    }
    if (host::Text* t = cameraText.get())
        t->text = std::string(row ? row->name : "") + (slowMotion ? "  \u00b7  SLOW-MO" : "");
}

// Every reference the component holds passes through the map, the private ones included, so a
// newly added one needs its line here.
void ReplayViewer::remapRefs(const host::CloneMap& map) {
    for (auto& r : hideWhileWatching) map(r);
    map(hud);
    map(rpmText);
    map(speedText);
    map(gearText);
    map(timeText);
    map(cameraText);
    map(slowText);
    map(watchButton);
    map(stage_);
    map(player_);
    map(opponent_);
    map(camera_);
}
