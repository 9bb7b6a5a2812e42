// What each step of the player's "Graphics" setting draws: one row per level. High is
// the game's full picture; Medium and Low trade detail for frame rate on slow phones
// (fewer smoke particles, no shadows, fewer pixels in the browser). The platforms put
// the current row into the host's settings every frame, where the renderer reads it.
#pragma once

#include <array>
#include <cstdint>

#include "host/Log.h"
#include "host/ProfileStore.h"

struct GraphicsLevel {
    bool shadows;
    float smokeDetail;   ///< share of the smoke particles made, 0 to 1
    float maxPixelRatio; ///< most device pixels per CSS pixel drawn in the browser; 0 is no cap

    /// Low, Medium, High (PlayerSettings::kLow … kHigh).
    static const std::array<GraphicsLevel, 3>& Rows();
    /// The row of the profile's setting.
    static const GraphicsLevel& Of(const host::ProfileStore& profile);
    /// Puts the profile's row into the host's settings.
    static void Apply(const host::ProfileStore& profile, host::Settings& settings);
};
