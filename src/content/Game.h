// The whole game as content: every screen, car template and picture, registered on a
// host, and the screen the game opens with. Platforms and tools call these two.
#pragma once

namespace host {
class Host;
}

/// Registers every screen, car template and picture of the game on `h`.
void registerGame(host::Host& h);

/// The screen the game opens with.
const char* firstScreen();
