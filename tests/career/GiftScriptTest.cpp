/*
 * Checks the timed gift: a claim pays a random amount, locks the button and starts a five-minute
 * countdown on the device's UTC clock. The fixture builds a small screen around the gift component
 * and moves a simulated clock, running a frame after each move so that the text and button catch
 * up. The amount and the countdown's start are static, so they survive a screen change and must be
 * reset before each test.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ScreenFixture.h"
#include "career/GiftScript.h"
#include "profile/ProfileKeys.h"

namespace {

// A fixed starting point keeps the countdown texts independent of the real time.
constexpr std::int64_t kNoon = 1798459200000LL; // 2026-12-28 12:00:00 UTC

class GiftScreen : public ::testing::Test, public ScreenFixture {
protected:
    GiftScript* gift = nullptr;
    host::Button* button = nullptr;
    host::Text* amount = nullptr;
    host::Text* timeLeft = nullptr;
    host::GameObject* panel = nullptr;

    // The statics and the clock are set before the screen loads, because the first frame already
    // decides from them whether the gift can be claimed.
    void SetUp() override {
        // A new run of the program starts with the initial values.
        GiftScript::money = 0;
        GiftScript::TimeStarted = host::Time::kZeroDateMillis;
        GiftScript::TotalTime = 0;
        h.time().setUtcNowMillis(kNoon);
        h.registerScreen("Map", [this](host::Host& hh) {
            panel = &hh.createObject("GiftPanel");
            // Hidden at first, so that a claim can be seen to show it.
            panel->setActive(false);
            button = &makeButton(hh, "Gift");
            amount = &makeText(hh, "Amount");
            timeLeft = &makeText(hh, "TimeLeft");
            gift = &hh.createObject("Gift").addComponent<GiftScript>();
            gift->GiftScreen = panel;
            gift->GiftButton = button;
            gift->GiftText = amount;
            gift->GiftTimeLeft = timeLeft;
        });
        h.loadScreen("Map");
        frame();
    }
    // A negative value sets the clock back.
    void advance(std::int64_t ms) {
        h.time().advanceUtcMillis(ms);
        frame();
    }
};

} // namespace

TEST_F(GiftScreen, ClaimableAtTheStartOfARun) {
    EXPECT_EQ(timeLeft->text, "CLAIM GIFT");
    EXPECT_TRUE(button->interactable);
    EXPECT_TRUE(h.settings().runInBackground);
}

// Follows one countdown to the millisecond. After 1 ms, 299999 ms are left, shown as 00:04:59
// because fractions of a second are dropped. For the same reason the text reads 00:00:00 during
// the last 999 ms while the button stays locked: the lock follows the milliseconds, not the text,
// and opens when none are left.
TEST_F(GiftScreen, ClaimPaysLocksAndCountsDown) {
    profile().writeInt(ProfileKeys::money, 1000);
    press(*gift, &GiftScript::ClickOnGift);
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_GE(GiftScript::money, 500);
    EXPECT_LE(GiftScript::money, 3999);
    EXPECT_EQ(amount->text, "$" + std::to_string(GiftScript::money));
    EXPECT_EQ(profile().readInt(ProfileKeys::money), 1000 + GiftScript::money);
    EXPECT_EQ(gift->moneyTotal, 1000 + GiftScript::money);

    frame();
    EXPECT_EQ(timeLeft->text, "00:05:00");
    advance(1);
    EXPECT_EQ(timeLeft->text, "00:04:59");
    EXPECT_FALSE(button->interactable);
    advance(5 * 60 * 1000 - 1000); // 999 ms left
    EXPECT_EQ(timeLeft->text, "00:00:00");
    EXPECT_FALSE(button->interactable);
    advance(998);
    EXPECT_FALSE(button->interactable); // 1 ms left
    advance(1);
    EXPECT_EQ(timeLeft->text, "CLAIM GIFT");
    EXPECT_TRUE(button->interactable);
}

TEST_F(GiftScreen, AGiftOf750OnTop0f1000) {
    // Find the seed whose first draw is 750, so the test knows the amount.
    std::uint64_t seed = 1;
    // The upper bound 4000 is exclusive, so draws run from 500 to 3999. The search must use the
    // same range as the claim, or the seed would give another amount.
    for (;; ++seed) {
        host::Random r(seed);
        if (r.range(500, 4000) == 750) break;
    }
    // Reseeded just before the press, so that the claim takes the first draw.
    h.random().reseed(seed);
    profile().writeInt(ProfileKeys::money, 1000);
    press(*gift, &GiftScript::ClickOnGift);
    EXPECT_EQ(profile().readInt(ProfileKeys::money), 1750);
    EXPECT_EQ(amount->text, "$750");
}

TEST_F(GiftScreen, GiftsStayWithinTheirRange) {
    // Both start outside the range on the far side, so the first claim replaces them.
    int lowest = 4000, highest = 0;
    for (int claim = 0; claim < 400; ++claim) {
        press(*gift, &GiftScript::ClickOnGift);
        lowest = std::min(lowest, GiftScript::money);
        highest = std::max(highest, GiftScript::money);
        advance(GiftScript::kGiftInterval);
        // An ASSERT, so the loop ends at the first round that leaves the button locked instead of
        // pressing on.
        ASSERT_TRUE(button->interactable);
    }
    EXPECT_GE(lowest, 500);
    EXPECT_LE(highest, 3999);
}

// Setting the clock back a minute makes the elapsed time -1 minute, so 5 - (-1) = 6 minutes are
// left; seven minutes forward then passes the end.
TEST_F(GiftScreen, TheDeviceClockRulesTheCountdown) {
    press(*gift, &GiftScript::ClickOnGift);
    advance(std::int64_t{-60} * 1000); // set back a minute
    EXPECT_EQ(timeLeft->text, "00:06:00");
    advance(std::int64_t{7} * 60 * 1000); // set forward past the end
    EXPECT_EQ(timeLeft->text, "CLAIM GIFT");
    // Wild clocks are no trouble either.
    h.time().setUtcNowMillis(std::numeric_limits<std::int64_t>::max());
    frame();
    EXPECT_EQ(timeLeft->text, "CLAIM GIFT");
    press(*gift, &GiftScript::ClickOnGift);
    // From the highest to the lowest time the difference doesn't fit in 64 bits. The gift must
    // stay locked and the text must keep its eight characters; the digits themselves aren't
    // checked.
    h.time().setUtcNowMillis(std::numeric_limits<std::int64_t>::min());
    frame();
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(timeLeft->text.size(), 8u);
}

// Only 100 below the limit, even the smallest gift of 500 would overflow; the balance stops at the
// limit instead.
TEST_F(GiftScreen, MoneyStopsAtItsMaximum) {
    profile().writeInt(ProfileKeys::money, std::numeric_limits<std::int32_t>::max() - 100);
    press(*gift, &GiftScript::ClickOnGift);
    EXPECT_EQ(profile().readInt(ProfileKeys::money), std::numeric_limits<std::int32_t>::max());
}

// 300 - 90 = 210 seconds, or 00:03:30. A start time kept in the component would be lost with the
// old screen.
TEST_F(GiftScreen, TheCountdownIsSharedAcrossScreens) {
    press(*gift, &GiftScript::ClickOnGift);
    advance(std::int64_t{90} * 1000);
    h.loadScreen("Map"); // a new gift component, same countdown
    frame();
    EXPECT_EQ(timeLeft->text, "00:03:30");
    EXPECT_FALSE(button->interactable);
}

// 90061000 ms is one day, one hour, one minute and one second, of which the day is dropped.
// Negative time shows as zero.
TEST(GiftScriptFormat, HoursMinutesSecondsTruncated) {
    struct Case {
        std::int64_t ms;
        const char* text;
    } cases[] = {
        {300000, "00:05:00"},  {299999, "00:04:59"},   {999, "00:00:00"}, {0, "00:00:00"},
        {3600000, "01:00:00"}, {90061000, "01:01:01"}, {-5, "00:00:00"}, // whole days dropped
    };
    for (const Case& c : cases) EXPECT_EQ(GiftScript::FormatTimeLeft(c.ms), c.text) << c.ms;
}
