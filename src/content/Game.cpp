#include "content/Game.h"

#include "replay/HeadlessHost.h"

#include "content/CarTemplates.h"
#include "content/Icons.h"
#include "content/LineupScreen.h"
#include "content/Logos.h"
#include "content/MenuScreens.h"
#include "content/RaceScreens.h"
#include "content/ResultsScreen.h"
#include "content/ShowcaseScreen.h"
#include "host/Host.h"

void registerGame(host::Host& h) {
    // Replays, the ghost and the charts' predictions re-run cars in hosts of their own.
    HeadlessHost::registerTemplates = &content::registerCarTemplates;
    content::registerCarTemplates(h);
    content::registerMenuScreens(h);
    content::registerLogoPictures(h);
    content::registerIconPictures(h);
    content::registerRaceScreens(h);
    content::registerResultsScreen(h);
    registerShowcaseScreen(h);        // developer screen: dragrace --screen Showcase
    content::registerLineupScreen(h); // developer screen: every model side by side
}

const char* firstScreen() {
    return "Map";
}
