// Shows the start tree (TreeLights) on its bulbs every frame: the tree standing between
// the lanes at the start line and its small copy in the HUD are each one of these, with
// mesh bulbs (whose own materials it recolours) or UI image bulbs. Where the bulbs stand
// is the screen's; the lights come from the race screen's component (`source`).
#pragma once

#include <array>
#include <vector>

#include "host/Component.h"
#include "host/Math.h"
#include "host/Ref.h"
#include "race/TreeLights.h"

namespace host {
class Image;
class MeshRenderer;
} // namespace host

class StartTree : public host::ComponentOf<StartTree> {
public:
    /// The race screen's component that holds the countdown and the race, and how to read
    /// the tree from it (nothing lit before a race is built).
    host::Ref<host::Component> source;
    TreeLights (*lightsOf)(const host::Component& source) = nullptr;
    /// Bulbs per lane (0 player, 1 opponent), TreeLights::Bulb order; either kind.
    std::array<std::vector<host::Ref<host::MeshRenderer>>, 2> meshBulbs;
    std::array<std::vector<host::Ref<host::Image>>, 2> imageBulbs;
    /// Colour of each bulb lit and dark, TreeLights::Bulb order.
    std::array<host::Color, TreeLights::kBulbs> litColor{}, darkColor{};

    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;

private:
    /// What the bulbs were last set to show: the same again sets nothing.
    TreeLights shown_{};
    std::array<host::Color, TreeLights::kBulbs> shownLit_{}, shownDark_{};
    std::size_t shownBulbs_ = 0;
    bool shownOnce_ = false;
};
