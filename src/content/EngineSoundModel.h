// What an engine's voice should do, worked out from the car every frame: how hard it
// pulls (load), the limiter, the overrun, a shift's ignition cut, a turbo's spool and
// a clutch that slips at the launch. The physics' engine speed drops to idle when
// first gear bites (the wheels stand still); a real clutch holds the revs up until the
// car catches them, so the voice does too, and the launch from revving carries through.
// Plain class: the EngineSound component drives it; tests drive it directly.
#pragma once

#include "sound/EngineInput.h"

/// The car's state the voice follows.
struct EngineReading {
    double rpm = 0.0;      ///< engine speed after the last step
    double minRpm = 800.0; ///< idle (the torque curve's first point)
    double maxRpm = 6500.0;
    int gear = 1;          ///< 0 = neutral
    double throttle = 0.0; ///< 0 to 1
    double speedKmh = 0.0;
};

/// Sounds a step asks for besides the voice.
struct EngineEvents {
    bool shift = false;   ///< a gear change: the gearbox's clunk
    float blowOff = 0.0f; ///< 0 to 1, a turbo venting on a lift or a shift
};

class EngineSoundModel {
public:
    /// How long the clutch takes to bring the revs to its bite, s.
    double clutchSeconds = 0.18;
    /// The revs the clutch holds at the launch, as a share from idle to the maximum.
    double biteShare = 0.55;
    /// Ignition cut of a shift, s.
    double shiftCutSeconds = 0.09;
    /// Within this share of the maximum, on the throttle, the engine is on its limiter.
    double limiterShare = 0.012;

    // --- State, after the last step -------------------------------------------------------
    double voiceRpm = 0.0; ///< what the voice sounds at
    bool slipping = false; ///< the clutch holds the revs above the wheels'
    double cutLeft = 0.0;  ///< s of shift cut left
    float boost = 0.0f;    ///< 0 to 1
    int lastGear = -1;
    double lastThrottle = 0.0;

    /// Advances by `dt` seconds and fills `out` (all but its voice and level).
    EngineEvents step(const EngineReading& r, double dt, sound::EngineInput& out);
};
