// The race screens "CasualRace" and "StoryRace" as content: the placements, the race
// component, the instrument cluster and its HUD, the finish-line marker and the strip.
//
// Both screens are built by one layout whose order is what the race components rely
// on (our host runs onCreate in builder order and onBegin in creation order):
//   1. the player's placement (InstantitiatePlayer), then the opponent's
//      (InstantitiateOpponent or InstantitiateOpponentStory): they clone the cars in
//      their onCreate;
//   2. the race component (RaceLevel or RaceLevelStory): the story one sets up in its
//      onCreate, after the placements; the casual one in its onBegin, which comes
//      before the cars' onBegin (cloned cars come after every screen component);
//   3. the cluster (and the needle), whose onBegin reads the race component's cars;
//   4. everything else: the finish marker, the buttons' wiring, the strip.
// tests/content/RaceScreenLayoutTest checks this order on both screens.
#pragma once

#include "host/Host.h"

namespace content {

/// Object names of the race screens that tools and tests address.
namespace raceNames {
inline constexpr const char* playerPlacement = "PlayerPlacement";
inline constexpr const char* opponentPlacement = "OpponentPlacement";
inline constexpr const char* raceComponent = "RaceController";
inline constexpr const char* cluster = "Cluster";
/// The cluster's rectangle on the HUD (ClusterLooks.h).
inline constexpr const char* clusterPanel = "ClusterPanel";
inline constexpr const char* finishLine = "FinishLine";
} // namespace raceNames

void buildCasualRace(host::Host& h);
void buildStoryRace(host::Host& h);
/// Registers "CasualRace" and "StoryRace".
void registerRaceScreens(host::Host& h);

} // namespace content
