// The timed gift: a button that hands out a random 500 to 3999 dollars and then locks
// itself for five minutes of wall-clock time, showing the countdown. The countdown is
// kept for the run only (a restart makes the gift claimable at once) and is measured
// on the UTC clock, so it runs on across screens and in the background.
#pragma once

#include <cstdint>
#include <string>

#include "host/Component.h"
#include "host/GameObject.h"
#include "host/Ref.h"
#include "host/Time.h"
#include "host/Ui.h"

class GiftScript : public host::ComponentOf<GiftScript> {
public:
    // --- Process-wide values, shared by every screen with a gift --------------------
    /// Amount of the last gift in dollars.
    static inline std::int32_t money = 0;
    /// When the current countdown started: UTC milliseconds since 1970; the zero date
    /// (0001-01-01) until the first claim.
    static inline std::int64_t TimeStarted = host::Time::kZeroDateMillis;
    /// Length of the current countdown in milliseconds.
    static inline std::int64_t TotalTime = 0;

    /// Length of the lock after a claim, ms (five minutes).
    static constexpr std::int64_t kGiftInterval = 5 * 60 * 1000;

    // --- Fields ----------------------------------------------------------------------
    /// Panel that shows the gift; shown on a claim.
    host::Ref<host::GameObject> GiftScreen;
    host::Ref<host::Button> GiftButton;
    /// Shows the amount of the last gift.
    host::Ref<host::Text> GiftText;
    /// Shows the countdown, or "CLAIM GIFT".
    host::Ref<host::Text> GiftTimeLeft;
    /// Money balance after the last claim, dollars.
    std::int32_t moneyTotal = 0;

    void onCreate() override;
    void remapRefs(const host::CloneMap& map) override;
    void onFrame() override;
    void ClickOnGift();
    /// Closes the gift's popup (its COLLECT and its cross).
    void HideGiftScreen();

    /// What is left of the countdown in milliseconds; never below zero.
    static std::int64_t TimeLeft();
    /// Starts a countdown of `totalTime` milliseconds from now.
    static void StartCountDown(std::int64_t totalTime);
    /// A span of milliseconds as "hh:mm:ss" (hours without whole days; each part truncated).
    static std::string FormatTimeLeft(std::int64_t millis);
};
