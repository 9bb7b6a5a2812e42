// The tachometer needle: a dial object turned about z from +92 degrees (bottom of
// the scale) to -92 degrees (full scale). The cluster moves it every frame.
#pragma once

#include "host/Component.h"
#include "host/Ref.h"
#include "state/CrossScreen.h"

class ShowVelocity : public host::ComponentOf<ShowVelocity> {
public:
    /// Needle rotation at the bottom of the scale, degrees about z.
    static inline float minAngle = 92.0f;
    /// Needle rotation at full scale, degrees about z.
    static inline float maxAngle = -92.0f;
    /// The needle that began last; reads empty once its screen is gone.
    static inline host::Ref<ShowVelocity>& thisSpeedo = CrossScreen::showVelocity.thisSpeedo;

    void onBegin() override;

    /// Turns thisSpeedo to RPM on the scale [min, max] (clamped; a scale with
    /// min == max leaves the needle at the bottom). Does nothing without a needle.
    static void ShowRPM(float RPM, float min, float max);
};
