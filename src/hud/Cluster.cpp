/*
 * Runs the race's instrument readouts: shift light bars, gear, speed, revs, time and the two
 * progress dots. onBegin settles which cars and units are shown, then derives the tachometer's
 * range and angles and clones the bars from one sample. After that each frame recolours the bars,
 * refreshes the texts and moves the dots from the cars' current state. Cars and display elements
 * are held through references that may be empty, so each use fetches the pointer and skips its
 * part when there is none.
 */
#include "hud/Cluster.h"

#include <cstdint>

#include "host/FloatText.h"
#include "host/Host.h"
#include "hud/ShowVelocity.h"
#include "hud/SpeedUnits.h"
#include "profile/Saturating.h"
#include "race/Race.h"
#include "state/CrossScreen.h"
#include "vehicle/Car.h"
#include "vehicle/ShiftLight.h"

namespace {
using Saturating::clampToInt32;

// Places a dot at `x` in its parent's space, putting y and z back to 0; a missing dot is ignored.
void setDotX(host::Image* dot, float x) {
    if (!dot) return;
    dot->gameObject().transform().setLocalPosition({x, 0.0f, 0.0f});
    // Keep the rectangle's anchored position in step, so a new layout leaves the dot there.
    if (auto* r = dot->gameObject().getComponent<host::UiRect>()) r->syncFromTransform();
}
} // namespace

void Cluster::SetCar(Car* playerCar) {
    car = playerCar;
}

void Cluster::onBegin() {
    if (Car* c = car.get()) c->EnableCamera();
    sceneName = host().activeScreen();
    // The units are read once here, so the caption and the speed numbers agree until the next
    // begin.
    speedUnits = SpeedUnits::Read(host().profile());
    if (host::Text* t = speedCaption.get()) t->text = SpeedUnits::Caption(speedUnits);
    // The screen's own cars (RaceLevel's or RaceLevelStory's statics) win over the one
    // handed in; an unset static keeps it.
    if (const CrossScreen::RaceCars* cars = CrossScreen::raceCarsOf(sceneName)) {
        // The player's car is replaced only by one that is set, while the opponent is taken as it
        // stands, set or not.
        if (cars->playerCar) car = cars->playerCar;
        opponentCar = cars->opponentCar;
    }
    // These three go in order: the first sets the number of bars, the second their size and start,
    // and the third builds them from those values.
    InitializeTachometerData();
    InitializeImageData();
    InitializeBars();
    raceDistance = static_cast<float>(CrossScreen::levelMenu.length);
    if (Car* c = car.get()) {
        const float maximum = static_cast<float>(c->GetMaximumRPM());
        // Angles in degrees, 1.75 for each 100 rpm between the best shift point and the maximum.
        // With a maximum of 8000 and a best of 7000, red is at 17.5 and green at 17.5 + 8 = 25.5.
        RedAngle = (maximum - static_cast<float>(c->bestRPM)) / 100.0f * 1.75f;
        GreenAngle = RedAngle + maximum / 1000.0f;
        if (host::GameObject* red = RedLineDisplay.get())
            red->transform().setEulerAngles({0.0f, 0.0f, RedAngle});
        if (host::GameObject* green = GreenLineDisplay.get())
            green->transform().setEulerAngles({0.0f, 0.0f, GreenAngle});
    }
}

void Cluster::InitializeTachometerData() {
    // The scale ends one spacing above the car's maximum. The sum is made in 64 bits and then
    // clamped, so it cannot wrap.
    if (Car* c = car.get()) maxRPM = clampToInt32(static_cast<std::int64_t>(c->GetMaximumRPM()) + spacingRPM);
    numberOfBars = 4;
}

void Cluster::InitializeImageData() {
    barWidth = 18;
    barHeight = 18;
    // The bars are placed from the canvas centre line, so the sample's canvas x is
    // taken relative to half the canvas width.
    const std::int32_t halfWidth = truncToInt32(host().screen().uiWidth()) / 2;
    // On a canvas 1920 wide, a sample at x = 1000 gives a start of 1000 - 960 = 40.
    if (host::Image* sample = barSample.get())
        barsStartX = clampToInt32(
            static_cast<std::int64_t>(truncToInt32(sample->gameObject().transform().position().x)) -
            halfWidth);
}

void Cluster::InitializeBars() {
    // The slots start out null, so without a sample the shift light finds no bar to colour and
    // skips each one.
    bars.assign(static_cast<size_t>(numberOfBars), nullptr);
    host::Image* sample = barSample.get();
    if (!sample) return;
    host::GameObject& sampleObject = sample->gameObject();
    host::Transform* parentTransform = sampleObject.transform().parent();
    host::GameObject* parent = parentTransform ? &parentTransform->gameObject() : nullptr;
    for (std::int32_t i = 0; i < numberOfBars; ++i) {
        host::GameObject& clone = host().instantiate(sampleObject, parent);
        if (auto* rect = clone.getComponent<host::UiRect>()) {
            rect->setSize({static_cast<float>(barWidth), static_cast<float>(barHeight)});
            // Each bar starts one width plus one gap after the last: from 40, with width 18 and a
            // gap of 2, they stand at 40, 60, 80 and 100.
            const std::int64_t x = static_cast<std::int64_t>(barsStartX) +
                                   static_cast<std::int64_t>(barWidth + gapBetweenBars) * i;
            rect->setAnchoredPosition({static_cast<float>(clampToInt32(x)),
                                       static_cast<float>(truncToInt32(rect->anchoredPosition().y))});
        }
        bars[static_cast<size_t>(i)] = clone.getComponent<host::Image>();
    }
    // The sample is only a pattern, so it is switched off, but after the loop, because the bars
    // are cloned from it.
    sample->enabled = false;
}

void Cluster::onFrame() {
    UpdateBars();
    UpdateText();
    UpdateData();
}

void Cluster::UpdateBars() {
    if (Car* c = car.get()) ShowShiftLight(c->GetCurrentRPM(), c->bestRPM);
}

void Cluster::ShowShiftLight(std::int32_t rpm, std::int32_t bestRPM) {
    const std::int64_t L = ShiftLight::level(rpm, bestRPM, spacingRPM);
    coveredEndIndex = Saturating::clampToInt32(L);

    // Unlit colours first; each level reached then lights one more bar. Level 3 lights three bars
    // and turns the text to the green line's colour, and level 4 lights the last and overrides the
    // text with the redline's.
    host::Color32 colors[4] = {colorNormal, colorNormal, colorNormal, colorRedline};
    host::Color32 textColor = colorCoveredNormal;
    if (L >= 1) colors[0] = colorCoveredNormal;
    if (L >= 2) colors[1] = colorCoveredNormal;
    if (L >= 3) {
        colors[2] = colorCoveredGreenline;
        textColor = colorCoveredGreenline;
    }
    if (L >= 4) {
        colors[3] = colorCoveredRedline;
        textColor = colorCoveredRedline;
    }
    // The shift window: the green bar lit, the red one not.
    shiftGreen = ShiftLight::isGreen(L);

    // Bounded by both the bars built and the four colours, so an empty list before onBegin does
    // nothing.
    for (size_t i = 0; i < bars.size() && i < 4; ++i)
        if (host::Image* bar = bars[i].get()) bar->color = colors[i];
    if (host::Text* t = textRPM.get()) t->color = textColor;
    if (host::Text* t = textGear.get()) t->color = textColor;
}

void Cluster::UpdateText() {
    const auto decimal = [](std::int32_t n) { return std::to_string(n); };
    // The time does not depend on a car, so it is shown before the check that leaves without one.
    shownTime_.show(timeText.get(), Race::playerTimeCurrent, host::floatText);
    Car* c = car.get();
    if (!c) return;
    shownGear_.show(textGear.get(), c->GetCurrentGearReading(), decimal);
    shownSpeed_.show(textSpeed.get(),
                     SpeedUnits::Shown(speedUnits, c->GetCurrentSpeedKMH(), c->GetVelocity()), decimal);
    shownRpm_.show(textRPM.get(), c->GetCurrentRPM(), decimal);
    if (ShowVelocity::thisSpeedo)
        ShowVelocity::ShowRPM(static_cast<float>(c->GetCurrentRPM()), 0.0f, static_cast<float>(maxRPM));
}

void Cluster::UpdateData() {
    // A strip of zero length has no scale; leave the dots where they are.
    if (raceDistance == 0.0f) return;
    // Negative because the cars' z falls as they advance. Over a distance of 400 the scale is
    // -0.4, so z = -200 puts the dot at 500 and the finish at 1000, whatever the race's length.
    const float scale = raceDistance / -1000.0f;
    if (Car* c = car.get()) {
        dotDistance = c->gameObject().transform().position().z / scale;
        setDotX(PlayerDot.get(), dotDistance);
    }
    if (Car* c = opponentCar.get()) {
        opponentDotDistance = c->gameObject().transform().position().z / scale;
        setDotX(OpponentDot.get(), opponentDotDistance);
    }
}

// Each element and car reference used above passes through the map; a new one needs its own line
// here.
void Cluster::remapRefs(const host::CloneMap& map) {
    map(textRPM);
    map(textSpeed);
    map(speedCaption);
    map(textGear);
    map(timeText);
    map(barSample);
    map(PlayerDot);
    map(OpponentDot);
    map(RedLineDisplay);
    map(GreenLineDisplay);
    map(car);
    map(opponentCar);
    map(bars);
}
