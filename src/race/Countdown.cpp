#include "race/Countdown.h"

#include "host/Host.h"
#include "race/Race.h"

namespace {
float clockNow() {
    return host::Host::exists() ? host::current().time().time() : 0.0f;
}
bool inside(float t, float start, float end) {
    return start < t && t < end;
}
} // namespace

Countdown::Countdown(host::Text* text, Race* r) : display(text), race(r) {}

void Countdown::Begin() {
    InitializeTimes();
    // The tree starts counting with the first amber: from then on a press launches.
    if (race) race->TreeStarts(static_cast<double>(show3StartTime));
}

bool Countdown::proStart() const {
    return race && race->proStart;
}

void Countdown::InitializeTimes() {
    // Single precision throughout, so the bounds are exactly what the clock is compared with.
    const float b = timeBetweenDigits;
    const float d = timeDisplayDigits;
    startTime = clockNow();
    showReadyStartTime = startTime + b;
    showReadyEndTime = showReadyStartTime + d;
    show3StartTime = showReadyEndTime + b;
    show3EndTime = show3StartTime + d;
    show2StartTime = show3EndTime + b;
    show2EndTime = show2StartTime + d;
    show1StartTime = show2EndTime + b;
    show1EndTime = show1StartTime + d;
    showGoStartTime = show1EndTime + b;
    showGoEndTime = showGoStartTime + d;
}

void Countdown::Step() {
    if (!host::Host::exists()) return;
    const float t = host::current().time().time();
    if (finished) {
        if (proStart()) afterGreen(t);
        return;
    }
    if (t < showReadyStartTime) {
        ClearText(); // whatever the text showed when the screen opened
        return;
    }
    // One branch per row of the timetable, gaps included, so it reads like the table.
    // NOLINTBEGIN(bugprone-branch-clone)
    if (inside(t, showReadyStartTime, showReadyEndTime))
        ShowReady();
    else if (inside(t, showReadyEndTime, show3StartTime))
        ClearText();
    else if (inside(t, show3StartTime, show3EndTime))
        Show3();
    else if (inside(t, show3EndTime, show2StartTime))
        ClearText();
    else if (inside(t, show2StartTime, show2EndTime))
        Show2();
    else if (inside(t, show2EndTime, show1StartTime))
        ClearText();
    else if (inside(t, show1StartTime, show1EndTime))
        Show1();
    else if (inside(t, show1EndTime, showGoStartTime))
        ClearText();
    else if (inside(t, showGoStartTime, showGoEndTime))
        ShowGo();
    else if (t > showGoEndTime)
        EndCountdown();
    // NOLINTEND(bugprone-branch-clone)
    // A clock exactly on a bound changes nothing: the text keeps what it showed.
}

void Countdown::EndCountdown() {
    ClearText();
    finished = true;
    stage = Ended;
    if (!race) return;
    race->RaceStart();
    if (proStart()) {
        // Green: the player launches; the race holds the throttle open from the launch.
        show(colorGo, "GO!");
        goShownUntil = (host::Host::exists() ? host::current().time().time() : 0.0f) + timeDisplayDigits;
        afterGreen(goShownUntil - timeDisplayDigits);
        return;
    }
    // The gas button is already hidden: from here the player only shifts.
    race->PlayerPressGas();
}

void Countdown::afterGreen(float t) {
    const bool left = race && race->player && race->player->raceStarted;
    if (left && !acceleratorHidden) {
        acceleratorHidden = true;
        hideAccelerator();
    }
    if (display && display->text == "GO!" && (left || t > goShownUntil)) ClearText();
}

void Countdown::hideAccelerator() {
    // Only active objects are found, so a second call finds nothing more to hide.
    if (host::Host::exists())
        if (host::GameObject* accelerator = host::current().findWithTag("Accelerator"))
            accelerator->setActive(false);
}

void Countdown::show(host::Color32 color, const char* text) {
    if (host::Text* d = display.get()) {
        d->color = color;
        d->text = text;
    }
}

void Countdown::ClearText() {
    show(colorUsual, "");
}
void Countdown::ShowReady() {
    show(colorUsual, "GET READY!");
    stage = Ready;
}
void Countdown::Show3() {
    show(colorUsual, "3");
    stage = Three;
}
void Countdown::Show2() {
    show(colorUsual, "2");
    stage = Two;
}
void Countdown::Show1() {
    show(colorUsual, "1");
    stage = One;
}

void Countdown::ShowGo() {
    stage = Go;
    if (proStart()) {
        // The player launches on green, not on this text: the window stays empty and
        // the gas button stays.
        ClearText();
        return;
    }
    show(colorGo, "GO!");
    // Only active objects are found, so later "GO!" steps find nothing more to hide.
    hideAccelerator();
}
