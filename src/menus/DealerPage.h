// The dealer one car at a time: a card per car on sale (the rows of CarDealer), of which
// the page shows one, with the model on the showroom spot beside it. The arrows step
// through the cars on sale (wrapping); every frame the card's buttons say what a press
// would do (buy, how much is missing, select, current) and only those that would do
// something take presses.
#pragma once

#include <cstdint>
#include <vector>

#include "host/Host.h"

class CarDealer;
class VehicleList;

class DealerPage : public host::ComponentOf<DealerPage> {
public:
    /// What the screen shows of one car on sale, in CarDealer::kRows order.
    struct Card {
        host::Ref<host::GameObject> card;
        host::Ref<host::Button> buy, buyTokens;
        host::Ref<host::Text> buyCaption, tokensCaption;
        /// "OWNED", "YOUR CURRENT CAR" or nothing.
        host::Ref<host::Text> state;
    };
    std::vector<Card> cards;
    /// The screen's dealer, for its token ratio; may be absent (then 120).
    host::Ref<CarDealer> dealer;
    /// Shows the model of the card on show; may be absent.
    host::Ref<VehicleList> browser;
    /// "3 / 15"; may be absent.
    host::Ref<host::Text> pageText;
    /// The card on show, an index into cards.
    int page = 0;
    /// Colours of the buy buttons: with money, with tokens, a choice of an owned car, and
    /// a price the balance does not cover.
    host::Color buyColor = host::Color::white(), tokensColor = host::Color::white(),
                selectColor = host::Color::white(), shortColor = host::Color::white();

    /// Opens on the current car's card when it is on sale, else on the first.
    void onBegin() override;
    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;

    void NextCar();
    void PreviousCar();
    /// Shows card `index` (wrapped into range) and its model.
    void ShowPage(int index);
    /// The card of car `carNumber`, or -1.
    static int PageOf(std::int32_t carNumber);
};
