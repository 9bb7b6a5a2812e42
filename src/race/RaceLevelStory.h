// The story race screen ("StoryRace"): a race against one of the four opponents or the
// boss of the player's tier. It works as the casual screen (RaceLevel) but sets itself
// up when the screen is created, and the opponent's levels are not drawn: all five
// equal the story difficulty of the event, with the short sports gearing and an RPM
// tolerance of 10.
//
// Hook order it relies on (content/RaceScreenLayout builds the screen so): the two
// placements clone the cars in their onCreate, before this component's onCreate; so
// the levels are in place before the cars' onBegin and the statics before the cluster's.
// Shares its fields, relays and fixed step with the casual screen (race/RaceScreenLevel).
#pragma once

#include "race/RaceScreenLevel.h"

class RaceLevelStory : public RaceScreenLevel<RaceLevelStory, &CrossScreen::raceLevelStory> {
public:
    /// How this race's replay names its kind.
    static constexpr const char* kRecordingKind = RaceRecording::kStory;

    /// The event, 1 to 5 for E1 to E5: LevelMenu::storyDifficulty.
    int storyDifficulty = 0;

    void onCreate() override;

    /// Gives the opponent the event's levels, gearing and RPM tolerance.
    void InitializeOpponent();
    /// How quickly the opponent leaves under pro start: by story event.
    const OpponentReaction& ReactionRow() const { return OpponentReactions::story(storyDifficulty); }
};
