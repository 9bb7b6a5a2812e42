// The casual race screen ("CasualRace"): on the screen's first frame it takes the two
// placed cars, gives the player's car its stored levels and the opponent random levels
// by difficulty, builds the race and the countdown and connects the cluster; every
// fixed step it steps them and shakes the player's camera with the speed. Its six
// relays are bound to the gas, shift-up and shift-down buttons (press and release).
//
// Hook order it relies on (content/RaceScreenLayout builds the screen so): the two
// placements clone the cars in their onCreate; this set-up runs in onBegin, before the
// cars' own onBegin (they build their drivetrains from the levels given here) and
// before the cluster's (it reads playerCar and opponentCar).
// Shares its fields, relays and fixed step with the story screen (race/RaceScreenLevel).
#pragma once

#include "race/RaceScreenLevel.h"

class RaceLevel final : public RaceScreenLevel<RaceLevel, &CrossScreen::raceLevel> {
public:
    /// How this race's replay names its kind.
    static constexpr const char* kRecordingKind = RaceRecording::kCasual;

    /// 1 Easy, 2 Medium, 3 Hard: LevelMenu::difficulty.
    int difficulty = 0;
    /// Lowest level the opponent draws: 0, 2 or 4.
    int tuneIndex = 0;

    void onBegin() override;

    /// Chooses and applies the opponent's levels and RPM tolerance.
    void InitializeOpponent();
    /// How quickly the opponent leaves under pro start: by difficulty.
    const OpponentReaction& ReactionRow() const { return OpponentReactions::casual(difficulty); }
};
