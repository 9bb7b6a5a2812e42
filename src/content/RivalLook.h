// Sets the opponent's car apart from the player's, whatever colour the draw or the story
// table painted it (the rival's paint is a solid gloss where the player's is metallic,
// see Paints.h): gold rims of a design the player's car is not wearing, and before the
// start a name plate over it with its model and its paint.
#pragma once

#include "host/Host.h"

namespace content {

class RivalLook : public host::ComponentOf<RivalLook> {
public:
    /// The name plate's panel and its texts; the plate hides for good once the rival moves.
    host::Ref<host::GameObject> plate;
    host::Ref<host::Text> modelText, paintText;
    host::Ref<host::Image> swatch;
    /// m, how far over the rival's roof the plate stands.
    float lift = 0.6f;
    /// The rim design the rival wears, 1 to 9 (0 before the race is set up).
    int rim = 0;

    void onBegin() override;
    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override {
        map(plate);
        map(modelText);
        map(paintText);
        map(swatch);
    }

private:
    bool started_ = false;
};

/// The component and its plate, for a race screen.
RivalLook& addRivalLook(host::Host& h);

} // namespace content
