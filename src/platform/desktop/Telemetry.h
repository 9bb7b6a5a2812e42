// --telemetry CSV: the player's and the opponent's car, one row per frame (time, screen,
// each car's rpm, gear, km/h, the player's throttle), for measuring a recorded race.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace host {
class Host;
}

namespace desktop {

class Telemetry {
public:
    Telemetry() = default;
    ~Telemetry();
    Telemetry(const Telemetry&) = delete;
    Telemetry& operator=(const Telemetry&) = delete;

    /// Opens `path` and writes the header row; false when it cannot be written.
    bool open(const std::string& path);
    /// One row of the frame just run.
    void row(host::Host& h);

private:
    std::FILE* file_ = nullptr;
    std::int64_t frame_ = 0;
};

} // namespace desktop
