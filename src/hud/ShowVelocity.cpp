/*
 * Maps an engine speed linearly onto an angle and turns the needle that registered itself in
 * onBegin.
 */
#include "hud/ShowVelocity.h"

#include "host/GameObject.h"

void ShowVelocity::onBegin() {
    thisSpeedo = this;
}

void ShowVelocity::ShowRPM(float RPM, float min, float max) {
    ShowVelocity* needle = thisSpeedo.get();
    if (!needle) return;
    float t = 0.0f;
    if (min != max) {
        t = (RPM - min) / (max - min);
        // Also catches NaN: !(t > 0) rests the needle at the bottom.
        if (!(t > 0.0f)) t = 0.0f;
        if (t > 1.0f) t = 1.0f;
    }
    // With the default angles, t = 0.5 gives 92 + (-184) * 0.5 = 0 degrees.
    const float angle = minAngle + (maxAngle - minAngle) * t;
    needle->gameObject().transform().setEulerAngles({0.0f, 0.0f, angle});
}
