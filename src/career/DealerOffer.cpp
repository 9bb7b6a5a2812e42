/*
 * Works out what the two buy buttons of one car should show and turns that into captions. For
 * takes the row's cost and bought flag plus the balances it is given, and settles ownership before
 * it looks at prices. The caption methods only read the finished offer, so they do not notice
 * later changes to a balance.
 */
#include "career/DealerOffer.h"

#include "profile/Saturating.h"

DealerOffer DealerOffer::For(const CarDealer::Row& row, std::int32_t moneyBalance, std::int32_t tokenBalance,
                             std::int32_t tokenRatio, std::int32_t currentCar) {
    DealerOffer o;
    const std::int32_t cost = *row.cost;
    o.tokenPrice = tokenRatio > 0 ? cost / tokenRatio : 0;
    // The current car is the player's even where an earlier version recorded no purchase.
    if (*row.bought != 0 || row.carNumber == currentCar) {
        // Both buttons get the same state here, which is why StateLine needs to look at money
        // only.
        o.money = o.tokens = row.carNumber == currentCar ? State::Current : State::Owned;
        return o;
    }
    // With a cost of 10000 and a balance of 8000, moneyShort is 2000 and the caption reads "NEED
    // $2000 MORE".
    if (moneyBalance < cost) {
        o.money = State::TooDear;
        o.moneyShort = saturatingSub(cost, moneyBalance);
    }
    // Judged apart from the money price, so one button can be open while the other is locked.
    if (tokenRatio <= 0 || tokenBalance < o.tokenPrice) {
        o.tokens = State::TooDear;
        o.tokensShort = saturatingSub(o.tokenPrice, tokenBalance);
    }
    return o;
}

std::string DealerOffer::MoneyCaption() const {
    switch (money) {
    case State::Buy:
        return "BUY";
    case State::TooDear:
        return "NEED $" + std::to_string(moneyShort) + " MORE";
    case State::Owned:
        return "SELECT";
    case State::Current:
        return "CURRENT";
    }
    return "";
}

std::string DealerOffer::TokensCaption() const {
    switch (tokens) {
    case State::Buy:
        return "BUY FOR " + std::to_string(tokenPrice) + " TOKENS";
    case State::TooDear:
        return "NEED " + std::to_string(tokensShort) + " TOKENS MORE";
    case State::Owned:
        return "SELECT";
    case State::Current:
        return "CURRENT";
    }
    return "";
}

std::string DealerOffer::StateLine() const {
    if (money == State::Current) return "YOUR CURRENT CAR";
    if (money == State::Owned) return "OWNED";
    return "";
}
