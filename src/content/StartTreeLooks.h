// The start tree's looks: the tree standing between the lanes just past the start line
// (a pole and one column of bulbs per lane, facing the cars), and its small copy in the
// HUD. Each is an object of its own with a StartTree that lights it, so a later layout
// of the strip or the HUD can place them elsewhere.
#pragma once

#include "host/Host.h"
#include "race/TreeLights.h"

namespace content {

/// Where the tree stands: between the lanes, a few metres down the strip.
inline constexpr host::Vec3 kTreePosition{-10.5f, 0.0f, -4.0f};

/// Where a tree's lights come from: the race screen's component and how to read them.
struct TreeSource {
    host::Component* component;
    TreeLights (*lightsOf)(const host::Component&);
};

/// The tree on the strip; returns its root object ("StartTree").
host::GameObject& buildStartTree(host::Host& h, TreeSource source);
/// The HUD's copy under `parent`, at `pos` from its top-left corner ("HudStartTree").
host::GameObject& buildHudStartTree(host::Host& h, host::GameObject& parent, host::Vec2 pos,
                                    TreeSource source);

} // namespace content
