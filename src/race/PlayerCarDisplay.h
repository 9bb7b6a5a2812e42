// What a race screen hands its player's car to before the first frame: the HUD's
// instrument cluster implements it, so the race holds a reference to the cluster
// without depending on the HUD above it.
#pragma once

#include "host/Component.h"

class Car;

class PlayerCarDisplay : public host::Component {
public:
    using KindOf = PlayerCarDisplay;
    bool isKind(const void* kind) const override {
        return kind == &host::kComponentType<PlayerCarDisplay> || Component::isKind(kind);
    }
    /// The player's car; given by the race screen before the display's first frame.
    virtual void SetCar(Car* playerCar) = 0;
};
