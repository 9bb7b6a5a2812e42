/*
 * Fills the five event cards every frame from the ladder's rank, the profile-backed results of
 * LevelMenu and the opponent table. onFrame works out one State per card, and that State then
 * drives the word, the colours, the tick and the padlock together. The static helpers answer for a
 * single event, so they need no board.
 */
#include "menus/StoryBoard.h"

#include <string>

#include "data/CarTable.h"
#include "menus/LevelMenu.h"
#include "race/InstantitiateOpponentStory.h"

StoryBoard::State StoryBoard::StateOf(int event, bool interactable, bool tierMatches) {
    // Tested first, so a beaten event stays Beaten even when its button is off or the tier
    // differs.
    if (LevelMenu::StoryBeaten(event)) return State::Beaten;
    if (!interactable || !tierMatches) return State::Locked;
    return State::Open;
}

std::string_view StoryBoard::OpponentTemplate(std::int32_t rank, int event) {
    // Events count from 1 but the table's index from 0: event 5 asks for index 4.
    return InstantitiateOpponentStory::Choose(rank, event - 1).templateName;
}

std::string StoryBoard::OpponentName(std::int32_t rank, int event) {
    return std::string(CarTable::modelName(OpponentTemplate(rank, event)));
}

int StoryBoard::OpponentColor(std::int32_t rank, int event) {
    return InstantitiateOpponentStory::Choose(rank, event - 1).carColor;
}

void StoryBoard::onFrame() {
    const std::int32_t rank = LevelMenu::carRank;
    bool tierMatches = false;
    if (LevelMenu* m = menu.get()) {
        const float tier = m->playerCarLevelFloored;
        // The range test comes before the cast because converting an out-of-range float is
        // undefined; NaN fails it too. The cast drops the fraction, so 2.7 matches rank 2.
        tierMatches = tier > -2147483648.0f && tier < 2147483648.0f && std::int32_t(tier) == rank;
    }
    for (size_t k = 0; k < cards.size(); ++k) {
        const int event = int(k) + 1;
        Card& c = cards[k];
        host::Button* b = c.button.get();
        // A card without a button counts as not interactable, so it is Locked unless beaten.
        const State state = StateOf(event, b && b->interactable, tierMatches);
        if (host::Text* t = c.opponent.get()) t->text = OpponentName(rank, event);
        if (host::Image* s = c.swatch.get()) {
            const int colour = OpponentColor(rank, event);
            // An index outside the palette leaves the swatch's colour as it was.
            if (colour >= 0 && colour < int(paints.size())) s->color = paints[size_t(colour)];
            const std::string picture = CarTable::sidePictureName(OpponentTemplate(rank, event));
            // Compared by name so that a picture already in place is not loaded again every frame.
            if (!s->picture || s->picture->name != picture) s->picture = host().loadPicture(picture);
        }
        if (host::Text* t = c.distance.get())
            t->text = LevelMenu::StoryLength(event) == 804.0 ? "1/2 MILE" : "1/4 MILE";
        if (host::Text* t = c.prize.get()) t->text = "$" + std::to_string(LevelMenu::StoryPrize(event, rank));
        if (host::Text* t = c.state.get()) {
            t->text = state == State::Beaten ? "BEATEN" : state == State::Locked ? "LOCKED" : "RACE";
            // State is the array index: Open 0, Beaten 1, Locked 2. Reordering the enum would swap
            // the colours.
            t->color = stateColors[size_t(state)];
        }
        if (host::Image* i = c.tick.get()) i->gameObject().setActive(state == State::Beaten);
        if (host::Image* i = c.lock.get()) i->gameObject().setActive(state == State::Locked);
        if (host::Image* f = c.face.get()) f->color = faceColors[size_t(state)];
    }
}

void StoryBoard::remapRefs(const host::CloneMap& map) {
    map(menu);
    for (Card& c : cards) {
        map(c.button);
        map(c.face);
        map(c.opponent);
        map(c.distance);
        map(c.prize);
        map(c.state);
        map(c.swatch);
        map(c.tick);
        map(c.lock);
    }
}
