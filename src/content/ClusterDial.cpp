/*
 * Draws the face of a rev counter once, when the object begins, and then mirrors the gear text on
 * each frame. The scale and the car's limits become angles, and bands, ticks and numerals are
 * placed under the shared pivot at those angles. The marks are not recomputed later, so the
 * cluster, its car and their RPM values must be set before onBegin runs.
 */
#include "content/ClusterDial.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/UiKit.h"
#include "host/Host.h"
#include "hud/Cluster.h"
#include "hud/ShowVelocity.h"
#include "vehicle/Car.h"
#include "vehicle/ShiftLight.h"

namespace content {

namespace {
constexpr float kPi = 3.14159265f;
constexpr host::Color kTick = host::Color::rgba8(232, 236, 244);
constexpr host::Color kTickMinor = host::Color::rgba8(150, 158, 176);
constexpr host::Color kRed = host::Color::rgba8(235, 52, 40);
constexpr host::Color kGreen = host::Color::rgba8(40, 230, 90);
} // namespace

// Maps RPM linearly onto the sweep shared with ShowVelocity: 2000 on an 8000 scale lands a quarter
// of the way from minAngle to maxAngle. Readings outside the scale stop at its ends, and a scale
// of zero gives minAngle instead of a division by zero.
float ClusterDial::angleOf(float rpm, float fullScale) {
    const float t = fullScale > 0.0f ? std::clamp(rpm / fullScale, 0.0f, 1.0f) : 0.0f;
    return ShowVelocity::minAngle + (ShowVelocity::maxAngle - ShowVelocity::minAngle) * t;
}

void ClusterDial::arcMark(const std::string& name, float angle, float inner, float outer, float width,
                          host::Color c) {
    host::GameObject* p = pivot.get();
    if (!p || !(outer > inner)) return;
    // A rectangle whose pivot lies `inner` below its bottom edge: turned about the dial's
    // centre, it stands out along the radius.
    const float length = outer - inner;
    // The pivot is a fraction of the mark's own size, hence the division: inner 91 and outer 99
    // give -91 / 8 = -11.375, which is 91 units below the bottom edge.
    host::GameObject& o =
        host().createUiObject(name, p, ui::kCenter, {0, 0}, {width, length}, {0.5f, -inner / length});
    auto& img = o.addComponent<host::Image>();
    img.color = c;
    img.raycastTarget = false;
    o.transform().setEulerAngles({0.0f, 0.0f, angle});
    ++marks;
}

void ClusterDial::band(const char* name, float rpmFrom, float rpmTo, float fullScale, host::Color c) {
    rpmFrom = std::max(rpmFrom, 0.0f);
    rpmTo = std::min(rpmTo, fullScale);
    if (!(rpmTo > rpmFrom)) return;
    const float a0 = angleOf(rpmFrom, fullScale), a1 = angleOf(rpmTo, fullScale);
    // Short straight pieces along the arc, each a little wider than its share so they join.
    const float inner = radius - 9.0f, outer = radius - 1.0f, mid = (inner + outer) * 0.5f;
    // No piece spans more than 2 degrees, so the straight segments follow the curve closely: a 15
    // degree band becomes 8 pieces of 1.875 degrees.
    const int pieces = std::max(1, int(std::ceil(std::fabs(a1 - a0) / 2.0f)));
    const float step = (a1 - a0) / float(pieces);
    const float width = std::fabs(step) * kPi / 180.0f * mid + 1.5f;
    for (int i = 0; i < pieces; ++i)
        arcMark(std::string(name) + std::to_string(i), a0 + step * (float(i) + 0.5f), inner, outer, width, c);
}

void ClusterDial::onBegin() {
    const Cluster* cl = cluster.get();
    const Car* car = cl ? cl->car.get() : nullptr;
    host::GameObject* p = pivot.get();
    if (!cl || !car || !p || cl->maxRPM <= 0) return;
    const float full = float(cl->maxRPM);

    // Bands first, so the ticks are drawn over them.
    band("RedBand", float(car->GetMaximumRPM()), full, full, kRed);
    const ShiftLight::RpmWindow green = ShiftLight::greenWindow(car->bestRPM, cl->spacingRPM);
    // The extra 1 RPM takes the band through the last green RPM and keeps a window with equal ends
    // from being dropped as empty.
    band("GreenBand", float(green.low), float(green.high) + 1.0f, full, kGreen);

    for (std::int32_t rpm = 0; rpm <= cl->maxRPM; rpm += kTickRPM) {
        const bool major = rpm % kNumeralRPM == 0;
        const bool red = rpm >= car->GetMaximumRPM();
        const float a = angleOf(float(rpm), full);
        arcMark("Tick" + std::to_string(rpm), a, radius - (major ? 16.0f : 10.0f), radius,
                major ? 3.5f : 2.0f,
                red     ? kRed
                : major ? kTick
                        : kTickMinor);
        if (!major) continue;
        // Numerals in thousands, upright, inside the ticks.
        const float r = radius - 30.0f, rad = a * kPi / 180.0f;
        // Angle zero points up and positive angles turn counterclockwise, as the marks' rotation
        // does, so 90 degrees puts the numeral at (-r, 0).
        ui::label(host(), "Numeral" + std::to_string(rpm / kNumeralRPM), p, ui::kCenter,
                  {-std::sin(rad) * r, std::cos(rad) * r}, {34, 24}, std::to_string(rpm / kNumeralRPM), 19.0f,
                  red ? kRed : kTick);
        ++marks;
    }
}

void ClusterDial::onFrame() {
    host::Text* shown = gearDisplay.get();
    const host::Text* source = gearSource.get();
    if (!shown || !source) return;
    const Cluster* cl = cluster.get();
    const Car* car = cl ? cl->car.get() : nullptr;
    // On the line the gearbox sits in neutral while the cluster reads first gear.
    const bool waiting = car && car->GetCurrentGearActual() == 0 && car->GetCurrentDistance() <= 0.0;
    static const std::string kNeutral = "N";
    const std::string& text = waiting ? kNeutral : source->text;
    // The string is copied only when it differs, while the colour follows the source every frame.
    if (shown->text != text) shown->text = text;
    shown->color = source->color;
}

void ClusterDial::remapRefs(const host::CloneMap& map) {
    map(cluster);
    map(pivot);
    map(gearSource);
    map(gearDisplay);
}

} // namespace content
