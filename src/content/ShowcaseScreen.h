// "Showcase": a developer screen that exercises the renderer and the sound: the strip
// with its lanes and lines, two cars (one drives while the gas is held, and smokes
// its tyres standing still), the engine and the music, and UI panels, texts and buttons.
#pragma once

#include "host/Host.h"

void registerShowcaseScreen(host::Host& h);
