// The casual opponent: when the race screen is created, picks a car model at random
// from the group that matches the player's car level, paints it one of six colours at
// random, tags it "Enemy", switches its camera off and places it in the opponent's
// lane at (-9, 0, 0). The tag, camera state and paint are set on the template, which
// the clone takes over; the race screen gives the levels later.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/Component.h"
#include "host/Ref.h"
#include "host/Render.h"
#include "state/CrossScreen.h"

namespace host {
class Random;
}
class Car;

class InstantitiateOpponent final : public host::ComponentOf<InstantitiateOpponent> {
public:
    /// The car template last loaded for an opponent (not the clone on the strip).
    static inline host::Ref<Car>& car = CrossScreen::instantitiateOpponent.car;

    /// The model draw, 0 to 3 (0 to 4 after the second draw of the 4-to-5 band).
    int randomNumber = 0;
    /// The player's car level, from the profile.
    float playerCarLevel = 0.0f;
    /// The colour draw, 0 to 5 (see MaterialFor).
    int carColor = 0;
    /// The resource name of the template chosen ("" until one is placed): the race's
    /// replay names the opponent by it.
    std::string templateName;
    /// The six paints; set in the screen.
    std::shared_ptr<host::Material> materialBlue, materialRed, materialWhite, materialGrey, materialBlack,
        materialOrange;

    /// Worn by a time trial's ghost over every part of it (see-through); set in the screen.
    std::shared_ptr<host::Material> materialGhost;

    void onCreate() override;

    /// The paint of a colour number: 0 blue, 1 red, 2 white, 3 grey, 4 black, 5 orange.
    std::shared_ptr<host::Material> MaterialFor(int color) const;

    /// The template of the band `level` falls in, chosen by `draw`; the band from 4 to
    /// below 5 replaces `draw` with a second draw from [0, 5) first. Levels below 2 (and
    /// a level that is not a number) take the first band, levels of 5 and above the last.
    static std::string_view ChooseTemplate(float level, int& draw, host::Random& rnd);

    /// Tags `templ` "Enemy", switches its camera off, paints its body and clones it into
    /// the opponent's lane. Shared with the story opponent.
    static void PlaceOpponent(Car& templ, const std::shared_ptr<host::Material>& paint);
};
