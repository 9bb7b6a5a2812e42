// What the dealer's buttons say for one car, as its purchase handlers would decide.
#include <gtest/gtest.h>

#include "career/CarDealer.h"
#include "career/DealerOffer.h"

// The current car comes before ownership, and ownership before price: an owned car says SELECT
// with both balances at 0, and the current one says CURRENT even with 99999 to spend. A shortfall
// is price minus balance, 3000 - 1000 = 2000.
TEST(DealerOffer, TheButtonsSayWhatAPressWouldDo) {
    using S = DealerOffer::State;
    const CarDealer::Row& e30 = CarDealer::kRows[0]; // car 3, $3000 or 25 tokens
    struct Case {
        const char* what;
        int bought, money, tokens, current;
        S moneyState, tokensState;
        const char* moneyCaption;
        const char* tokensCaption;
        const char* line;
    } cases[] = {
        {"enough money, no tokens", 0, 3000, 0, -1, S::Buy, S::TooDear, "BUY", "NEED 25 TOKENS MORE", ""},
        {"short of money", 0, 1000, 30, -1, S::TooDear, S::Buy, "NEED $2000 MORE", "BUY FOR 25 TOKENS", ""},
        {"owned, another car current", 1, 0, 0, 16, S::Owned, S::Owned, "SELECT", "SELECT", "OWNED"},
        {"owned and current", 1, 0, 0, 3, S::Current, S::Current, "CURRENT", "CURRENT", "YOUR CURRENT CAR"},
        // An earlier version recorded purchases as 0: the current car is still the player's.
        {"current without a record", 0, 99999, 0, 3, S::Current, S::Current, "CURRENT", "CURRENT",
         "YOUR CURRENT CAR"},
    };
    // The flag is static and shared with other tests in the same process, so it is put back at the
    // end. EXPECT checks don't leave the function, so a failed case still reaches that line.
    const std::int32_t saved = CarDealer::BMW_E30Bought;
    for (const Case& c : cases) {
        // For() takes no ownership argument, so the flag must be set before the call.
        CarDealer::BMW_E30Bought = c.bought;
        const DealerOffer o = DealerOffer::For(e30, c.money, c.tokens, 120, c.current);
        EXPECT_EQ(o.money, c.moneyState) << c.what;
        EXPECT_EQ(o.tokens, c.tokensState) << c.what;
        EXPECT_EQ(o.MoneyCaption(), c.moneyCaption) << c.what;
        EXPECT_EQ(o.TokensCaption(), c.tokensCaption) << c.what;
        EXPECT_EQ(o.StateLine(), c.line) << c.what;
        EXPECT_EQ(o.MoneyOpen(), c.moneyState == S::Buy || c.moneyState == S::Owned) << c.what;
    }
    CarDealer::BMW_E30Bought = saved;
}
