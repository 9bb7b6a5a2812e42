/*
 * Puts the finish marker at the length chosen in the level menu, and delays the button's return to
 * the map.
 */
#include "race/SetFinishVisual.h"

#include "host/Host.h"
#include "state/CrossScreen.h"

void SetFinishVisual::onBegin() {
    distance = static_cast<float>(-CrossScreen::levelMenu.length);
    gameObject().transform().setPosition({-11.0f, 0.01f, distance});
}

void SetFinishVisual::End() {
    WaitAndDisplay();
}

void SetFinishVisual::WaitAndDisplay() {
    startDelayed(kReturnDelay, [this] { host().loadScreen("Map"); });
}
