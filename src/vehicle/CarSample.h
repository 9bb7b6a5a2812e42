// What one car showed after one fixed step: enough to draw it, hear it and fill the
// HUD again without driving it (replays, the ghost, the telemetry chart).
#pragma once

#include <cstdint>

struct CarSample {
    double distance = 0.0; ///< m from where the car was created
    double speed = 0.0;    ///< m/s
    std::int32_t rpm = 0;  ///< engine RPM, truncated
    std::int32_t kmh = 0;  ///< displayed speed, whole km/h
    std::int32_t gear = 1; ///< engaged gear, 0 = neutral
    double throttle = 0.0; ///< 0 to 1, as the driver set it
};
