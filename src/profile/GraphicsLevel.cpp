/*
 * Turns the player's graphics setting into a row of a fixed table and copies that row into the
 * host's settings.
 */
#include "profile/GraphicsLevel.h"

#include "profile/PlayerSettings.h"

const std::array<GraphicsLevel, 3>& GraphicsLevel::Rows() {
    static const std::array<GraphicsLevel, 3> rows{{
        {false, 0.25f, 1.0f}, // Low
        {true, 0.5f, 2.0f},   // Medium
        {true, 1.0f, 0.0f},   // High: everything, at the screen's own pixel ratio
    }};
    return rows;
}

const GraphicsLevel& GraphicsLevel::Of(const host::ProfileStore& profile) {
    // The setting's value is the index itself, so it must be 0 to 2 and the rows must keep its
    // order.
    return Rows()[size_t(PlayerSettings::read(profile, PlayerSettings::graphicsQuality))];
}

void GraphicsLevel::Apply(const host::ProfileStore& profile, host::Settings& settings) {
    const GraphicsLevel& level = Of(profile);
    settings.shadows = level.shadows;
    settings.smokeDetail = level.smokeDetail;
    settings.maxPixelRatio = level.maxPixelRatio;
}
