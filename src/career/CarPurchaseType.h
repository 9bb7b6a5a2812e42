// Marks a dealer button as a purchase with money or with tokens. Set in the screen;
// the game itself does not read it.
#pragma once

#include <cstdint>

#include "host/Component.h"

enum class PurchaseType : std::int32_t {
    money = 0,
    tokens = 1,
};

class CarPurchaseType : public host::ComponentOf<CarPurchaseType> {
public:
    PurchaseType purchaseType = PurchaseType::money;
};
