/*
 * Grades an up-shift at the moment of the press, but holds the grade back until the gearbox has
 * changed gear. The press stores the grade and the current gear; the frame update then waits for a
 * different gear, shows the grade, or drops it when the wait runs out. From there the same update
 * fades the text and flash and clears them at the end.
 */
#include "content/ShiftFeedback.h"

#include <algorithm>

#include "content/RaceCamera.h"
#include "host/Host.h"
#include "hud/Cluster.h"
#include "vehicle/Car.h"
#include "vehicle/ShiftLight.h"

namespace content {

namespace {
constexpr float kPopupTime = 0.9f;  ///< s the popup shows
constexpr float kFlashTime = 0.16f; ///< s the flash fades over
constexpr float kTakeTime = 0.25f;  ///< s the gearbox has to take a press
} // namespace

ShiftFeedback::Grade ShiftFeedback::GradeOf(std::int32_t rpm, std::int32_t bestRPM, bool green,
                                            std::int32_t spacingRPM) {
    // Green wins over the rpm, so a green press is Perfect even above the window.
    if (green) return Grade::Perfect;
    return rpm > ShiftLight::greenWindow(bestRPM, spacingRPM).high ? Grade::Late : Grade::Good;
}

const char* ShiftFeedback::TextOf(Grade g) {
    switch (g) {
    case Grade::Perfect:
        return "PERFECT SHIFT";
    case Grade::Good:
        return "GOOD";
    case Grade::Late:
        return "LATE";
    case Grade::None:
        break;
    }
    return "";
}

void ShiftFeedback::PlayerPressedShiftUp() {
    const Cluster* cl = cluster.get();
    const Car* car = cl ? cl->car.get() : nullptr;
    // On the line, or with the gearbox still in neutral, a press moves nothing.
    if (!car || car->GetCurrentDistance() <= 0.0 || car->GetCurrentGearActual() < 1) return;
    // Graded now, as the rpm will change with the gear. A second press while one is waiting
    // replaces its grade and restarts the wait.
    pending_ = GradeOf(car->GetCurrentRPM(), car->bestRPM, Cluster::shiftGreen, cl->spacingRPM);
    gearBefore_ = car->GetCurrentGearActual();
    pendingFor_ = 0.0f;
}

void ShiftFeedback::show(Grade g) {
    shown = g;
    shownFor = 0.0f;
    if (host::Text* t = popup.get()) {
        t->text = TextOf(g);
        t->fontSize = g == Grade::Perfect ? 62.0f : 40.0f;
    }
    if (g == Grade::Perfect)
        if (RaceCamera* c = camera.get()) c->kick(1.0f);
}

void ShiftFeedback::onFrame() {
    const float dt = host().time().frameDeltaTime();
    if (pending_ != Grade::None) {
        const Cluster* cl = cluster.get();
        const Car* car = cl ? cl->car.get() : nullptr;
        pendingFor_ += dt;
        // Tested before the timeout, so a change seen in the very frame the wait runs out still
        // counts.
        if (car && car->GetCurrentGearActual() != gearBefore_) {
            show(pending_);
            pending_ = Grade::None;
        } else if (!car || pendingFor_ > kTakeTime) {
            pending_ = Grade::None;
        }
    }
    if (shown == Grade::None) return;
    shownFor += dt;
    // Full for the first 0.54 s, then down to nothing over 0.36 s: at 0.72 s the fade is 0.5.
    const float fade = std::clamp(1.0f - (shownFor - kPopupTime * 0.6f) / (kPopupTime * 0.4f), 0.0f, 1.0f);
    if (host::Text* t = popup.get()) {
        const host::Color c = shown == Grade::Perfect ? host::Color::rgba8(70, 255, 120)
                              : shown == Grade::Late  ? host::Color::rgba8(255, 150, 60)
                                                      : host::Color::rgba8(225, 232, 245);
        t->color = {c.r, c.g, c.b, (shown == Grade::Perfect ? 1.0f : 0.8f) * fade};
    }
    if (host::Image* f = flash.get()) {
        // The flash starts near 0.32 and is half that at 0.08 s; at zero the image is switched
        // off.
        const float a = shown == Grade::Perfect ? std::max(0.0f, 1.0f - shownFor / kFlashTime) * 0.32f : 0.0f;
        f->color.a = a;
        f->enabled = a > 0.0f;
    }
    if (shownFor > kPopupTime) {
        shown = Grade::None;
        if (host::Text* t = popup.get()) t->text.clear();
    }
}

void ShiftFeedback::remapRefs(const host::CloneMap& map) {
    map(cluster);
    map(camera);
    map(popup);
    map(flash);
}

} // namespace content
