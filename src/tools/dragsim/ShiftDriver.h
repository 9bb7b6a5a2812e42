// How a player's finger works the shift-up button, for the balance report and the
// career run: it looks at the engine speed, the gear and the clock before every step
// (or frame) and says whether the button is held. Three styles:
//   green  shifts inside the shift light's green window, at a point drawn afresh for
//          every gear (a player who has learnt the light);
//   late   reacts to the light leaving green, a random 0.3 to 0.8 s later (about half a
//          second: a player who notices the light, then shifts), so in the low gears it
//          sits on the cut;
//   mixed  each gear green or late, even odds.
// Draws come from the driver's own generator, so the game's own draws stay as they are.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/Random.h"
#include "vehicle/ShiftLight.h"

namespace dragsim {

enum class ShiftStyle { Green, Late, Mixed };

/// "green", "late" or "mixed"; nullopt for anything else.
std::optional<ShiftStyle> parseShiftStyle(std::string_view text);
const char* shiftStyleName(ShiftStyle style);

class ShiftDriver {
public:
    /// Slowest and quickest reaction of the late style, s.
    static constexpr double kLateMin = 0.30, kLateMax = 0.80;

    /// For a car whose ideal shift speed is `bestRPM` and whose engine's last curve point
    /// is `maxRPM` (both RPM). `rnd` must outlive the driver.
    ShiftDriver(ShiftStyle style, std::int32_t bestRPM, std::int32_t maxRPM, host::Random& rnd);

    /// Whether the button is held for the next step: `rpm` and `gear` as the last step
    /// left them, `clock` the race clock in s. Call it once per step (or frame), in order.
    bool wantsShiftUp(std::int32_t rpm, std::int32_t gear, double clock);

private:
    void newGear(std::int32_t gear);

    ShiftStyle style_;
    ShiftLight::RpmWindow window_;
    std::int32_t maxRPM_;
    host::Random* rnd_;
    std::int32_t gear_ = -1;
    bool lateThisGear_ = false;
    std::int32_t target_ = 0;      ///< green: hold above this RPM
    double reaction_ = 0.0;        ///< late: s after the light leaves green
    std::optional<double> leftAt_; ///< late: race clock when the light left green in this gear
    bool armed_ = false;           ///< the needle has been at or below the window in this gear
};

} // namespace dragsim
