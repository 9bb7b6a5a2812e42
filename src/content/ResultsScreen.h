// The results screen "RaceResults" as content: the Results component, its ten texts
// with their captions, and the button back to the map (ReturnToMap).
#pragma once

#include "host/Host.h"

namespace content {

void buildResultsScreen(host::Host& h);
/// Registers "RaceResults".
void registerResultsScreen(host::Host& h);

} // namespace content
