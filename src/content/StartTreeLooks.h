// The start tree's looks: the tree standing between the lanes just past the start line
// (a pole and one column of bulbs per lane, facing the cars), and its small copy in the
// HUD. Each is an object of its own with a StartTree that lights it, so a later layout
// of the strip or the HUD can place them elsewhere.
#pragma once

#include <functional>

#include "host/Host.h"
#include "race/TreeLights.h"

namespace content {

/// Where the tree stands: between the lanes, a few metres down the strip.
inline constexpr host::Vec3 kTreePosition{-10.5f, 0.0f, -4.0f};

/// The tree on the strip, lit by `lights`; returns its root object ("StartTree").
host::GameObject& buildStartTree(host::Host& h, std::function<TreeLights()> lights);
/// The HUD's copy under `parent`, at `pos` from its top-left corner ("HudStartTree").
host::GameObject& buildHudStartTree(host::Host& h, host::GameObject& parent, host::Vec2 pos,
                                    std::function<TreeLights()> lights);

} // namespace content
