#include "content/ClusterLooks.h"

#include "content/ClusterDial.h"
#include "content/UiKit.h"
#include "hud/Cluster.h"
#include "hud/ShowVelocity.h"

namespace content {

using host::Color;
using host::Vec2;
using ui::Palette;

namespace {

constexpr float kRadius = 88.0f;                               ///< the scale's outer edge, UI px
constexpr float kDialY = 100.0f;                               ///< the pivot above the panel's bottom, UI px
constexpr float kDialX = kClusterDialX - kClusterWidth * 0.5f; ///< the pivot from the panel's centre, UI px
constexpr float kLedY = kDialY + kRadius + 12.0f;              ///< the LEDs above the panel's bottom, UI px
constexpr float kLedScale = 1.35f; ///< the LEDs drawn larger than the cluster's 18 px
constexpr Color kBezel = Color::rgba8(74, 80, 94);
constexpr Color kFace = Color::rgba8(14, 16, 22, 245);
constexpr Color kInk = Color::rgba8(232, 236, 244);
constexpr Color kPod = Color::rgba8(16, 18, 26, 225);

host::GameObject& disc(host::Host& h, const char* name, host::GameObject& parent, Vec2 at, float radius,
                       Color c) {
    host::GameObject& o =
        ui::panel(h, name, &parent, ui::kBottom, at, {radius * 2.0f, radius * 2.0f}, c, radius);
    o.getComponent<host::Image>()->raycastTarget = false;
    return o;
}

host::Text& text(host::Host& h, const char* name, host::GameObject& parent, Vec2 at, Vec2 size,
                 const char* value, float fontSize, Color c = kInk) {
    return ui::label(h, name, &parent, ui::kCenter, at, size, value, fontSize, c);
}

/// A rounded readout beside the dial: a value over its caption.
host::Text& pod(host::Host& h, const char* name, host::GameObject& panel, float x, const char* value,
                float fontSize, const char* caption, host::Text** captionText = nullptr) {
    host::GameObject& p =
        ui::panel(h, std::string(name) + "Pod", &panel, ui::kBottom, {x, 64}, {188, 108}, kPod, 18);
    p.getComponent<host::Image>()->raycastTarget = false;
    host::Text& t = text(h, name, p, {0, 12}, {184, 76}, value, fontSize);
    host::Text& c = text(h, (std::string(name) + "Caption").c_str(), p, {0, -36}, {184, 22}, caption, 17.0f,
                         Palette::textDim);
    if (captionText) *captionText = &c;
    return t;
}

} // namespace

void buildCluster(host::Host& h, host::GameObject& hud, host::GameObject& panel, Cluster& cluster) {
    // --- Speed, on the right: the side away from the opponent's lane --------------
    // (its caption follows the units setting)
    host::Text* speedCaption = nullptr;
    cluster.textSpeed = &pod(h, "textSpeed", panel, kDialX + 206.0f, "0", 74.0f, "KM/H", &speedCaption);
    cluster.speedCaption = speedCaption;

    // --- The dial: bezel, face and the pivot everything turns about ---------------
    disc(h, "DialBezel", panel, {kDialX, kDialY}, kRadius + 12.0f, kBezel);
    disc(h, "DialRim", panel, {kDialX, kDialY}, kRadius + 7.0f, Color::rgba8(34, 38, 48));
    disc(h, "DialFace", panel, {kDialX, kDialY}, kRadius + 4.0f, kFace);
    host::GameObject& pivot = h.createUiObject("DialPivot", &panel, ui::kBottom, {kDialX, kDialY}, {2, 2});

    ClusterDial& dial = h.createObject("ClusterDial", &panel).addComponent<ClusterDial>();
    dial.cluster = &cluster;
    dial.pivot = &pivot;
    dial.radius = kRadius;

    // The design's two markers: notches just outside the scale, turned by the cluster
    // (unturned they point at the top of the scale, to the right).
    auto marker = [&](const char* name, Color c) -> host::GameObject& {
        const float length = 11.0f;
        host::GameObject& m = h.createUiObject(name, &pivot, ui::kCenter, {0, 0}, {length, 5},
                                               {-(kRadius + 2.0f) / length, 0.5f});
        m.addComponent<host::Image>().color = c;
        return m;
    };
    cluster.RedLineDisplay = &marker("RedLineDisplay", Color::rgba8(255, 90, 0));
    cluster.GreenLineDisplay = &marker("GreenLineDisplay", Color::rgba8(0, 255, 0));

    // --- Digital RPM and the gear inside the dial, under the pivot ----------------
    text(h, "DialUnit", pivot, {0, 30}, {120, 18}, "x1000 RPM", 12.0f, Palette::textDim);
    cluster.textRPM = &text(h, "textRPM", pivot, {0, -25}, {120, 30}, "0", 25.0f);
    host::GameObject& window =
        ui::panel(h, "GearWindow", &pivot, ui::kCenter, {0, -62}, {50, 42}, Color::rgba8(30, 34, 44), 8);
    window.getComponent<host::Image>()->raycastTarget = false;
    // The cluster's gear text is the design's reading (first gear on the line); the
    // dial shows it, or "N" while the car waits in neutral.
    host::Text& gear = text(h, "textGear", window, {0, 0}, {50, 42}, "1", 36.0f);
    gear.enabled = false;
    cluster.textGear = &gear;
    dial.gearSource = &gear;
    dial.gearDisplay = &text(h, "GearDisplay", window, {0, 0}, {50, 42}, "N", 36.0f);

    // --- Needle and its pivot cap ---------------------------------------------------
    host::GameObject& needle = h.createUiObject("Needle", &pivot, ui::kCenter, {0, 0}, {5, kRadius + 6.0f},
                                                {0.5f, 16.0f / (kRadius + 6.0f)});
    auto& needleImage = needle.addComponent<host::Image>();
    needleImage.color = Color::rgba8(255, 84, 28);
    needleImage.cornerRadius = 2.0f;
    needleImage.raycastTarget = false;
    needle.addComponent<ShowVelocity>();
    host::GameObject& cap = ui::panel(h, "DialHub", &pivot, ui::kCenter, {0, 0}, {22, 22}, kBezel, 11);
    cap.getComponent<host::Image>()->raycastTarget = false;
    ui::panel(h, "DialHubCentre", &cap, ui::kCenter, {0, 0}, {9, 9}, Palette::accent, 4.5f)
        .getComponent<host::Image>()
        ->raycastTarget = false;

    // --- Shift light: the cluster's four LEDs in a strip over the dial's top --------
    host::GameObject& strip = ui::panel(h, "ShiftLights", &panel, ui::kBottom, {kDialX, kLedY}, {104, 30},
                                        Color::rgba8(26, 28, 36), 15);
    strip.getComponent<host::Image>()->raycastTarget = false;
    strip.transform().setLocalScale({kLedScale, kLedScale, 1.0f});
    // The cluster lays its LEDs out from the sample's x measured from the canvas centre
    // line, 23 px apart in their parent's (scaled) space: their row is centred on the
    // canvas whatever its width, and the sample sits where the row comes out over the dial.
    host::GameObject& row = h.createUiObject("ShiftLightRow", &hud, ui::kBottom, {0, 4.0f + kLedY}, {2, 30});
    row.transform().setLocalScale({kLedScale, kLedScale, 1.0f});
    const float firstLed = kClusterDialOffset - 34.5f * kLedScale; // the row's left LED from the centre line
    host::GameObject& sample =
        h.createUiObject("barSample", &row, ui::kCenter, {firstLed / (kLedScale * kLedScale), 0}, {18, 18});
    auto& sampleImage = sample.addComponent<host::Image>();
    sampleImage.color = Color::rgba8(10, 10, 10);
    sampleImage.cornerRadius = 9.0f;
    sampleImage.raycastTarget = false;
    cluster.barSample = &sampleImage;
}

} // namespace content
