// "Lineup": a developer screen with all sixteen car models at one scale, from the side
// and from three-quarters (dragrace --screen Lineup).
#pragma once

#include "host/Host.h"

namespace content {

void registerLineupScreen(host::Host& h);

} // namespace content
