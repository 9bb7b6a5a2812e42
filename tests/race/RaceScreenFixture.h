// A headless host with the real car templates and the race and results screens, and
// the process-wide statics those screens share put back to their start values.
#pragma once

#include <cmath>
#include <string>

#include "career/PlayerStats.h"
#include "content/CarTemplates.h"
#include "content/RaceScreens.h"
#include "content/ResultsScreen.h"
#include "host/Host.h"
#include "hud/Cluster.h"
#include "hud/ShowVelocity.h"
#include "menus/InstantitiatePlayer.h"
#include "menus/LevelMenu.h"
#include "race/InstantitiateOpponent.h"
#include "race/InstantitiateOpponentStory.h"
#include "race/Race.h"
#include "race/RaceLevel.h"
#include "race/RaceLevelStory.h"
#include "race/SetFinishVisual.h"
#include "state/CrossScreen.h"
#include "vehicle/Car.h"

/// Every static the race screens, the map choices and the results read or write.
inline void resetRaceStatics() {
    CrossScreen::reset();
    SetFinishVisual::distance = 0.0f;
    Race::lastSlip = RaceSlip();
}

struct RaceScreenFixture {
    host::Host h;

    RaceScreenFixture() {
        resetRaceStatics();
        content::registerCarTemplates(h);
        content::registerRaceScreens(h);
        content::registerResultsScreen(h);
        // The map itself is not under test here: an empty screen stands in for it.
        h.registerScreen("Map", [](host::Host&) {});
        h.profile().writeInt("carNumber", 3); // BMW E30
    }
    ~RaceScreenFixture() { resetRaceStatics(); }

    void frame() { h.tick(1.0 / 60.0); }
    /// Runs whole frames for `seconds` of game time.
    void run(double seconds) {
        for (long i = 0, n = std::lround(seconds * 60.0); i < n; ++i) frame();
    }
    template <class T> T* component(const std::string& objectName) {
        host::GameObject* o = h.find(objectName);
        return o ? o->getComponent<T>() : nullptr;
    }
    /// The resource name a loaded car template was made from, or "".
    std::string templateNameOf(const Car* templ) {
        for (const content::CarPhysicsRow& row : content::carPhysicsTable())
            if (templ && h.loadTemplate(row.templateName) == &templ->gameObject()) return row.templateName;
        return "";
    }
    host::Text* text(const std::string& name) { return component<host::Text>(name); }
    host::Button* button(const std::string& name) { return component<host::Button>(name); }
    /// A finger on the button, then off it again.
    void press(const std::string& name) {
        host::Button* b = button(name);
        if (b) h.invoke([b] { b->press(); });
    }
    void release(const std::string& name) {
        host::Button* b = button(name);
        if (b) h.invoke([b] { b->release(true); });
    }
    void tap(const std::string& name) {
        press(name);
        release(name);
    }
    RaceLevel* casual() { return component<RaceLevel>(content::raceNames::raceComponent); }
    RaceLevelStory* story() { return component<RaceLevelStory>(content::raceNames::raceComponent); }
};
