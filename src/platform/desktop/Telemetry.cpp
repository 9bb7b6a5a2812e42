/*
 * Writes a CSV with one line per row() call, reading both cars from the host by tag. row() does
 * nothing until open() has succeeded.
 */
#include "Telemetry.h"

#include "host/Host.h"
#include "vehicle/Car.h"

namespace desktop {

bool Telemetry::open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    if (file_)
        std::fputs("frame,time_s,screen,rpm,gear,kmh,throttle,opponent_rpm,opponent_gear,opponent_kmh\n",
                   file_);
    return file_ != nullptr;
}

Telemetry::~Telemetry() {
    if (file_) std::fclose(file_);
}

void Telemetry::row(host::Host& h) {
    if (!file_) return;
    // Looked up afresh for each row, so no car pointer is kept between frames. A missing object or
    // Car gives null, and its columns read 0.
    auto car = [&](const char* tag) -> const Car* {
        host::GameObject* o = h.findWithTag(tag);
        return o ? o->getComponent<Car>() : nullptr;
    };
    const Car* p = car("Player");
    const Car* e = car("Enemy");
    // Time is worked out from the row count, not a clock: frame 90 is written as 1.50000.
    std::fprintf(file_, "%lld,%.5f,%s,%d,%d,%d,%.2f,%d,%d,%d\n", static_cast<long long>(frame_),
                 double(frame_) / 60.0, h.activeScreen().c_str(), p ? p->GetCurrentRPM() : 0,
                 p ? p->GetCurrentGearActual() : 0, p ? p->GetCurrentSpeedKMH() : 0,
                 p ? p->GetControlsThrottle() : 0.0, e ? e->GetCurrentRPM() : 0,
                 e ? e->GetCurrentGearActual() : 0, e ? e->GetCurrentSpeedKMH() : 0);
    ++frame_;
}

} // namespace desktop
