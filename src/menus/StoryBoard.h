// The map's story events as cards: each says whom it races (the opponent's model and
// paint from the story table of the tier), over which distance, for what prize, and
// where it stands: beaten (a tick), locked (a padlock: the boss before the four
// opponents fall, or every event while the car is of another tier) or open. It reads
// what LevelMenu decided at its begin and the profile; it changes nothing.
#pragma once

#include <array>
#include <cstdint>

#include "host/Host.h"

class LevelMenu;

class StoryBoard : public host::ComponentOf<StoryBoard> {
public:
    enum class State { Open, Beaten, Locked };

    /// What the map shows of one event, E1 to E5.
    struct Card {
        host::Ref<host::Button> button;
        /// The card's face (its colour follows the state); usually the button's image.
        host::Ref<host::Image> face;
        host::Ref<host::Text> opponent, distance, prize, state;
        /// The opponent's car from the side, tinted with its paint (the picture is the
        /// template's side view, CarTable::sidePictureName).
        host::Ref<host::Image> swatch;
        host::Ref<host::Image> tick, lock;
    };
    std::array<Card, 5> cards;
    /// The map's menu: its tier check and buttons decide the states. May be absent.
    host::Ref<LevelMenu> menu;
    /// The six paints' colours, by the story table's colour index.
    std::array<host::Color, 6> paints{};
    /// Colours of a card's face and of its state's word, by State (Open, Beaten, Locked).
    std::array<host::Color, 3> faceColors{}, stateColors{};

    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;

    /// Event `event` (1 to 5): beaten first, then locked if its button takes no press or
    /// the car's tier is not the ladder's, else open.
    static State StateOf(int event, bool interactable, bool tierMatches);
    /// "Grey Ford Crown Victoria"-like parts of the opponent of `event` at tier `rank`:
    /// the model's name and the colour index.
    static std::string OpponentName(std::int32_t rank, int event);
    static int OpponentColor(std::int32_t rank, int event);
    /// The template the opponent of `event` at tier `rank` races in.
    static std::string_view OpponentTemplate(std::int32_t rank, int event);
};
