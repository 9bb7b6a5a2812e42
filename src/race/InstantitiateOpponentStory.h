// The story opponent: when the story race screen is created, takes the model and paint
// of the chosen event from the story table (tier LevelMenu::carRank, event
// LevelMenu::enemyCar, 0 to 3 for E1 to E4, 4 for the boss), then tags, switches off,
// paints and places it as the casual opponent does. Every boss is orange.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/Component.h"
#include "host/Ref.h"
#include "host/Render.h"
#include "state/CrossScreen.h"

class Car;

class InstantitiateOpponentStory final : public host::ComponentOf<InstantitiateOpponentStory> {
public:
    /// The car template last loaded for a story opponent (not the clone on the strip).
    static inline host::Ref<Car>& car = CrossScreen::instantitiateOpponentStory.car;

    /// The colour of the event, 0 to 5 (0 blue, 1 red, 2 white, 3 grey, 4 black, 5 orange).
    int carColor = 0;
    /// The resource name of the template placed ("" until one is): the race's replay
    /// names the opponent by it.
    std::string templateName;
    /// The six paints; set in the screen.
    std::shared_ptr<host::Material> materialBlue, materialRed, materialWhite, materialGrey, materialBlack,
        materialOrange;

    void onCreate() override;

    std::shared_ptr<host::Material> MaterialFor(int color) const;

    struct Entry {
        std::string_view templateName;
        int carColor;
    };
    /// The table cell of tier `carRank` (1 to 5) and event `enemyCar` (0 to 4). A tier
    /// or event outside the table takes the nearest one, so a race always has an opponent.
    static Entry Choose(int carRank, int enemyCar);
};
