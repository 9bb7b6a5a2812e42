// Puts both cars of a race into their race-detail looks (CarLooks.h, LookDetail): the
// same bodies and wheels with fewer triangles, so that two cars on the strip cost a
// software renderer little more than the plain ones did. Shapes, sizes and the wheels'
// height (which gives the physics its wheel radius) are the same at both details.
#pragma once

#include "host/Host.h"

namespace content {

class RaceDetail : public host::ComponentOf<RaceDetail> {
public:
    void onBegin() override;
    /// Every mesh of `car` and its children that has a race twin takes it.
    static void Apply(host::GameObject& car);
};

} // namespace content
