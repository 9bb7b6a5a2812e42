// The live values an engine's voice follows, set by the game every frame (the car's
// EngineSound component) and read by the audio backend's synthesiser. Header-only.
#pragma once

#include <string_view>

#include "host/Audio.h"
#include "sound/EngineVoice.h"

namespace sound {

struct EngineInput : host::LiveSound {
    static constexpr std::string_view kRecipe = "Engine";
    std::string_view recipe() const override { return kRecipe; }

    EngineVoice voice;
    double rpm = 800.0;     ///< what the voice sounds at (the car's RPM, or the clutch's at launch)
    double idleRpm = 800.0; ///< the engine's lowest speed, RPM
    double maxRpm = 6500.0; ///< the engine's highest speed (the limiter), RPM
    float throttle = 0.0f;  ///< 0 to 1
    float load = 0.0f;      ///< 0 (free or coasting) to 1 (pulling hard in gear)
    bool limiter = false;   ///< held at the limiter on the throttle: the ignition cuts in a rhythm
    float boost = 0.0f;     ///< 0 to 1, turbo or supercharger pressure (spooling is the game's)
    float cut = 0.0f;       ///< 0 to 1, ignition cut of a shift
    float level = 1.0f;     ///< 0 to 1, how loud this engine is in the mix (the player's is 1)
};

} // namespace sound
