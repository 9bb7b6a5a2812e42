// The start of every race: "GET READY!", "3", "2", "1", "GO!" on a screen text, each
// for 0.6 s after a 0.25 s gap, on the host clock. "GO!" hides the gas button; when
// it has gone (4.25 s after Begin) the race starts and the player's gas is pressed.
// A plain object stepped by the race screen after the race's own Step.
//
// With the race's pro start the player launches the car: the "GO!" window stays empty
// and keeps the gas button (the tree's last amber is the signal), "GO!" comes with green
// when the countdown ends, and the gas button goes once the car has left; the countdown
// presses no gas.
#pragma once

#include "host/Math.h"
#include "host/Ref.h"

namespace host {
class Text;
}
class Race;

class Countdown {
public:
    /// Stores both; the race must outlive the countdown (both belong to the screen).
    Countdown(host::Text* display, Race* race);

    /// The countdown text of the screen.
    host::Ref<host::Text> display;
    /// The race to start.
    Race* race = nullptr;
    /// White: "GET READY!", the digits and the empty text.
    host::Color32 colorUsual{255, 255, 255, 255};
    /// Green: "GO!".
    host::Color32 colorGo{0, 219, 0, 255};
    /// The countdown has ended.
    bool finished = false;
    /// What the countdown showed last, for the start tree (the gaps keep the stage).
    enum Stage { None, Ready, Three, Two, One, Go, Ended };
    Stage stage = None;
    /// How long each text stays, seconds: 0.6.
    float timeDisplayDigits = 0.6f;
    /// Empty gap before each text, seconds: 0.25.
    float timeBetweenDigits = 0.25f;
    /// When the countdown began, seconds of the host clock.
    float startTime = 0.0f;
    /// Windows of the five texts, seconds of the host clock; each bound is exclusive.
    float showReadyStartTime = 0.0f, showReadyEndTime = 0.0f;
    float show3StartTime = 0.0f, show3EndTime = 0.0f;
    float show2StartTime = 0.0f, show2EndTime = 0.0f;
    float show1StartTime = 0.0f, show1EndTime = 0.0f;
    float showGoStartTime = 0.0f, showGoEndTime = 0.0f;

    /// Once, right after the race's Prepare: fixes the schedule from the clock now.
    void Begin();
    /// Every fixed step, after the race's Step.
    void Step();

    void InitializeTimes();
    void ClearText();
    void ShowReady();
    void Show3();
    void Show2();
    void Show1();
    /// Also hides the active object tagged "Accelerator", if there is one.
    void ShowGo();
    void EndCountdown();

    /// Pro start: "GO!" stays from green until the car leaves or this long has passed, seconds.
    float goShownUntil = 0.0f;
    /// Pro start: the gas button has been hidden after the launch.
    bool acceleratorHidden = false;

private:
    void show(host::Color32 color, const char* text);
    bool proStart() const;
    void afterGreen(float t);
    void hideAccelerator();
};
