/*
 * Pays out a random gift and locks it behind a countdown. The countdown lives in two static
 * values, its start and its length, and the time left is worked out from the clock whenever asked,
 * so nothing has to tick. onFrame sets the button and text from it, and ClickOnGift checks it
 * again before paying.
 */
#include "career/GiftScript.h"

#include <cstdio>
#include <limits>

#include "host/Host.h"
#include "profile/ProfileKeys.h"
#include "profile/Saturating.h"

namespace {

// The clock is free to jump anywhere (the player may set it), so the differences are
// computed without overflow.
std::int64_t saturatingSub64(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    // Subtraction overflows upwards only when b is negative and downwards only when b is positive,
    // so the sign of b picks the limit.
    if (__builtin_sub_overflow(a, b, &r))
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return r;
}

} // namespace

std::int64_t GiftScript::TimeLeft() {
    const std::int64_t now = host::current().time().utcNowMillis();
    // Length minus elapsed time: 300000 ms with 60000 ms gone leaves 240000. Before the first
    // claim the length is 0 and the start lies far in the past, so the result is 0 and the gift is
    // open.
    const std::int64_t left = saturatingSub64(TotalTime, saturatingSub64(now, TimeStarted));
    return left > 0 ? left : 0;
}

void GiftScript::StartCountDown(std::int64_t totalTime) {
    TimeStarted = host::current().time().utcNowMillis();
    TotalTime = totalTime;
}

std::string GiftScript::FormatTimeLeft(std::int64_t millis) {
    if (millis < 0) millis = 0;
    const std::int64_t totalSeconds = millis / 1000;
    // Whole days drop out: 90061000 ms is 25 h 1 min 1 s and gives "01:01:01".
    const int hours = int((totalSeconds / 3600) % 24);
    const int minutes = int((totalSeconds / 60) % 60);
    const int seconds = int(totalSeconds % 60);
    std::string text;
    for (int part : {hours, minutes, seconds}) {
        if (!text.empty()) text += ':';
        if (part >= 0 && part < 10) text += '0';
        text += std::to_string(part);
    }
    return text;
}

void GiftScript::onCreate() {
    host().settings().runInBackground = true;
}

void GiftScript::onFrame() {
    const std::int64_t left = TimeLeft();
    if (left > 0) {
        if (auto* t = GiftTimeLeft.get()) t->text = FormatTimeLeft(left);
        if (auto* b = GiftButton.get()) b->interactable = false;
    } else {
        if (auto* t = GiftTimeLeft.get()) t->text = "CLAIM GIFT";
        if (auto* b = GiftButton.get()) b->interactable = true;
    }
}

void GiftScript::ClickOnGift() {
    // The button locks itself at once; a second press in the same frame must not pay twice.
    if (TimeLeft() > 0) return;
    // Holds only until the next onFrame, which sets the button again from the countdown started
    // below.
    if (auto* b = GiftButton.get()) b->interactable = false;
    money = host().random().range(500, 4000);
    if (auto* panel = GiftScreen.get()) panel->setActive(true);
    if (auto* t = GiftText.get()) t->text = "$" + std::to_string(money);
    // Adds to the balance read from the profile at this moment, so money spent or earned since the
    // last claim is counted.
    moneyTotal = saturatingAdd(host().profile().readInt(ProfileKeys::money, 0), money);
    host().profile().writeInt(ProfileKeys::money, moneyTotal);
    StartCountDown(kGiftInterval);
}

void GiftScript::remapRefs(const host::CloneMap& map) {
    map(GiftScreen);
    map(GiftButton);
    map(GiftText);
    map(GiftTimeLeft);
}

void GiftScript::HideGiftScreen() {
    if (host::GameObject* panel = GiftScreen.get()) panel->setActive(false);
}
