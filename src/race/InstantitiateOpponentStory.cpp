/*
 * Places the opponent of a fixed story event, with no random draws. onCreate reads the chosen tier
 * and event from the cross-screen state, looks up model and paint in the table, loads the template
 * and hands it to the casual opponent's PlaceOpponent, so both kinds are set up the same way.
 */
#include "race/InstantitiateOpponentStory.h"

#include <string>

#include "host/Host.h"
#include "race/InstantitiateOpponent.h"
#include "state/CrossScreen.h"
#include "vehicle/Car.h"

namespace {

// These numbers end up in carColor and match the casual opponent's paint numbering, so the two
// must change together.
enum Color { Blue = 0, Red = 1, White = 2, Grey = 3, Black = 4, Orange = 5 };

// Tier by tier, the events E1 to E4 and the boss E5.
constexpr InstantitiateOpponentStory::Entry kStory[5][5] = {
    {{"Ford_crown_victoria_lx_1998", Grey},
     {"Ford_gran_torino_1974", Red},
     {"Nissan_GTR_R32", White},
     {"BMW_E30", Black},
     {"BMW_E30", Orange}},
    {{"shelby_gt500_1967", Grey},
     {"Toyota_Supra_Mk4", White},
     {"Nissan_GTR_R34", Blue},
     {"Toyota_Supra_Mk4", Red},
     {"Nissan_GTR_R34", Orange}},
    {{"Dodge_Challenger", Red},
     {"Ford_Mustang_GT350", White},
     {"Dodge_Challenger", Grey},
     {"Dodge_Challenger", Black},
     {"Ford_Mustang_GT350", Orange}},
    {{"Aston_Martin_One", Black},
     {"Nissan_GTR_R35", Black},
     {"Chevrolet_Corvette_C7", Grey},
     {"Ferrari_458_Italia", Red},
     {"Lamborghini_Aventador_Sport", Orange}},
    {{"Bugatti_Chiron", Blue},
     {"Koenigsegg_Agera_One1", White},
     {"Bugatti_Chiron", Black},
     {"Koenigsegg_Agera_One1", Black},
     {"Koenigsegg_Agera_One1", Orange}},
};

int clampIndex(int v, int lo, int hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

} // namespace

InstantitiateOpponentStory::Entry InstantitiateOpponentStory::Choose(int carRank, int enemyCar) {
    // Tiers count from 1 and events from 0, so only the tier is shifted: (2, 4) reads row 1,
    // column 4, an orange Nissan_GTR_R34. Out of range, (0, 7) becomes (1, 4), the orange BMW_E30.
    return kStory[clampIndex(carRank, 1, 5) - 1][clampIndex(enemyCar, 0, 4)];
}

std::shared_ptr<host::Material> InstantitiateOpponentStory::MaterialFor(int color) const {
    switch (color) {
    case Blue:
        return materialBlue;
    case Red:
        return materialRed;
    case White:
        return materialWhite;
    case Grey:
        return materialGrey;
    case Black:
        return materialBlack;
    case Orange:
        return materialOrange;
    default:
        return nullptr;
    }
}

void InstantitiateOpponentStory::onCreate() {
    host::Host& h = host();
    const Entry e = Choose(CrossScreen::levelMenu.carRank, CrossScreen::levelMenu.enemyCar);
    host::GameObject* t = h.loadTemplate(e.templateName);
    car = t ? t->getComponent<Car>() : nullptr;
    Car* templ = car.get();
    // Here `car` is already null, while carColor and templateName keep their earlier values.
    if (!templ) {
        h.log().write("RACE: no opponent car template '" + std::string(e.templateName) + "'");
        return;
    }
    carColor = e.carColor;
    templateName = std::string(e.templateName);
    InstantitiateOpponent::PlaceOpponent(*templ, MaterialFor(carColor));
}
