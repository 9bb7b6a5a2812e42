// The looks of the race HUD's instrument cluster: a round tachometer (bezel, face,
// the scale drawn by ClusterDial, the design's two markers, the needle on its pivot,
// the digital RPM and the gear inside), the shift light as a bar of LEDs across the
// dial's top and a large digital speed on the right. The
// Cluster component fills it every frame; this file only builds the objects.
#pragma once

#include "host/Host.h"

class Cluster;

namespace content {

/// The cluster's rectangle, UI pixels: it stands on the bottom edge with the dial's
/// centre kClusterDialOffset right of the canvas's centre line, the side away from the
/// opponent's lane.
inline constexpr float kClusterWidth = 420.0f;
inline constexpr float kClusterHeight = 218.0f;
/// The dial's centre from the rectangle's left edge, UI pixels.
inline constexpr float kClusterDialX = 104.0f;
inline constexpr float kClusterDialOffset = 70.0f;

/// Builds the cluster's objects under `panel` (a rectangle of kClusterWidth by
/// kClusterHeight placed as above; the LEDs' row goes under `hud`, the whole canvas)
/// and fills the cluster's references.
void buildCluster(host::Host& h, host::GameObject& hud, host::GameObject& panel, Cluster& cluster);

} // namespace content
