// What the dealer offers the player for one car at this moment: buy it (with money or
// tokens), not yet (and how much is missing), choose it again (owned), or nothing (it
// is the current car). The dealer's screen shows it on the buy buttons, so a press
// that would do nothing is seen to be locked before it is tried.
#pragma once

#include <cstdint>
#include <string>

#include "career/CarDealer.h"
#include "host/ProfileStore.h"

class DealerOffer {
public:
    enum class State { Buy, TooDear, Owned, Current };

    State money = State::Buy;
    State tokens = State::Buy;
    /// Dollars still missing for the money price; 0 when it can be paid.
    std::int32_t moneyShort = 0;
    /// Tokens still missing for the token price; 0 when it can be paid.
    std::int32_t tokensShort = 0;
    /// The price in tokens: cost / token ratio, remainder dropped.
    std::int32_t tokenPrice = 0;

    /// The offer for `row` with these balances, as the purchase handlers would decide it.
    static DealerOffer For(const CarDealer::Row& row, std::int32_t moneyBalance, std::int32_t tokenBalance,
                           std::int32_t tokenRatio, std::int32_t currentCar);

    /// Captions of the two buy buttons: "BUY", "NEED $2000 MORE", "SELECT", "CURRENT".
    std::string MoneyCaption() const;
    std::string TokensCaption() const;
    /// A line under the buttons: "OWNED", "YOUR CURRENT CAR" or "".
    std::string StateLine() const;
    /// Whether the button does something when pressed.
    bool MoneyOpen() const { return money == State::Buy || money == State::Owned; }
    bool TokensOpen() const { return tokens == State::Buy || tokens == State::Owned; }
};
