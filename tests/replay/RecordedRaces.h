// Races driven through the game's own race screens, headless, as a player would: the
// recordings the replay tests re-run. Each case says how the player drives.
#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/CarTemplates.h"
#include "profile/PlayerSettings.h"
#include "race/RaceRecording.h"
#include "race/RaceScreenFixture.h"
#include "replay/HeadlessHost.h"

struct DrivenRace {
    const char* name;
    const char* screen; ///< "CasualRace" or "StoryRace"
    int carNumber;
    int difficulty;        ///< casual: 1 to 3
    double length;         ///< m
    int shiftRpm;          ///< the player presses shift-up above this
    double frameSeconds;   ///< how long each frame of the run is
    bool revInCountdown;   ///< holds the gas during the countdown
    bool shiftDownOnce;    ///< one shift down after third gear
    bool proStart = false; ///< launches on a tap of the gas 0.2 s after green
    /// No car number in the profile at all (a first start): the race runs the placeholder.
    bool noCarStored = false;
    /// With revInCountdown, the frame the gas goes down on: from the first frames the car
    /// still creeps in first gear while the countdown's shift to neutral waits out the
    /// gearbox's delay.
    int gasFrame = 41;
};

/// The player's car after each frame of a drive, with the host's step count then.
using LiveSamples = std::vector<std::pair<std::int64_t, CarSample>>;

/// Drives `race` to its results screen in `f` and returns the recording it published;
/// `live`, when given, gets the player's car after every frame.
inline RaceRecording driveRace(RaceScreenFixture& f, const DrivenRace& race, LiveSamples* live = nullptr) {
    HeadlessHost::registerTemplates = &content::registerCarTemplates;
    if (race.noCarStored)
        f.h.profile().replaceProfile({});
    else
        f.h.profile().writeInt("carNumber", race.carNumber);
    f.h.profile().writeInt("engineLevel" + std::to_string(race.carNumber), 2);
    CrossScreen::levelMenu.difficulty = race.difficulty;
    CrossScreen::levelMenu.length = race.length;
    CrossScreen::levelMenu.carRank = 1;
    CrossScreen::levelMenu.enemyCar = 2;
    CrossScreen::levelMenu.storyDifficulty = std::string(race.screen) == "StoryRace" ? 3 : 0;
    f.h.profile().writeInt(PlayerSettings::proStart.key, race.proStart ? 1 : 0);
    f.h.loadScreen(race.screen);
    double green = -1.0;
    bool held = false, shiftedDown = false, gasHeld = false;
    for (int frame = 0; frame < 60 * 120 && f.h.activeScreen() != "RaceResults"; ++frame) {
        const Car* car =
            RaceRecording::last.complete ? nullptr : f.h.findWithTag("Player")->getComponent<Car>();
        if (car && race.proStart) {
            const Race* r = f.casual() ? f.casual()->race.get() : f.story()->race.get();
            if (r && r->slip.greenTime && green < 0.0) green = *r->slip.greenTime;
            if (green >= 0.0 && !gasHeld && f.h.time().timeAsDouble() > green + 0.2) {
                f.tap("PlayerPressGas");
                gasHeld = true;
            }
        }
        if (car) {
            if (race.revInCountdown && !gasHeld && frame >= race.gasFrame) {
                f.press("PlayerPressGas");
                gasHeld = true;
            }
            if (held) {
                f.release("PlayerPressShiftUp");
                held = false;
            } else if (car->GetCurrentRPM() > race.shiftRpm && car->GetCurrentGearActual() >= 1) {
                f.press("PlayerPressShiftUp");
                held = true;
            }
            if (race.shiftDownOnce && !shiftedDown && car->GetCurrentGearActual() == 3) {
                f.tap("PlayerPressShiftDown");
                shiftedDown = true;
            }
        }
        f.h.tick(race.frameSeconds);
        if (live && !RaceRecording::last.complete)
            if (const host::GameObject* p = f.h.findWithTag("Player"))
                if (const Car* c = p->getComponent<Car>())
                    live->push_back({f.h.time().fixedStepCount(), c->Sample()});
    }
    return RaceRecording::last;
}
