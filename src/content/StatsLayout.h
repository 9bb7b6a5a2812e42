// The stats panel's top row, laid out around the car's badge every frame: the badge
// stands at the panel's left edge at its brand's proportions (PlayerStats scales it per
// brand), shrunk to fit the row, and the car's name follows it. With no badge to show
// (no car yet, or a screen that places none) the name starts at the edge, so the row
// never opens with an empty gap; and where no car stands to give its name (the dealer)
// the row names the profile's current car, or says there is none yet.
#pragma once

#include <string>

#include "host/Host.h"

namespace content {

class StatsLayout : public host::ComponentOf<StatsLayout> {
public:
    /// The badge and the name's text box, children of the panel anchored at its top left.
    host::Ref<host::Image> logo;
    host::Ref<host::UiRect> name;
    /// UI pixels from the panel's left edge: where the row starts and where it ends.
    float left = 18.0f, right = 394.0f;
    /// UI pixels between the badge and the name.
    float gap = 12.0f;
    /// UI pixels: the most the badge may cover, whatever its brand's scale.
    float slotWidth = 116.0f, slotHeight = 56.0f;

    void onBegin() override;
    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;

    /// What the row says with no car to name it: the current car's name, or "No car yet".
    static std::string ProfileCarName(const host::ProfileStore& profile);

private:
    /// The name this component last wrote, so it may change it again (a purchase).
    std::string written_;

    /// The side of the badge's square box that, scaled by (`scaleX`, `scaleY`), fits the slot.
    static float BadgeBox(float scaleX, float scaleY, float slotWidth, float slotHeight);
};

} // namespace content
