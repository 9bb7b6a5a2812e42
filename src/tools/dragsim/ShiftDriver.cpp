#include "ShiftDriver.h"

namespace dragsim {

std::optional<ShiftStyle> parseShiftStyle(std::string_view text) {
    if (text == "green") return ShiftStyle::Green;
    if (text == "late") return ShiftStyle::Late;
    if (text == "mixed") return ShiftStyle::Mixed;
    return std::nullopt;
}

const char* shiftStyleName(ShiftStyle style) {
    switch (style) {
    case ShiftStyle::Green:
        return "green";
    case ShiftStyle::Late:
        return "late";
    case ShiftStyle::Mixed:
        return "mixed";
    }
    return "?";
}

ShiftDriver::ShiftDriver(ShiftStyle style, std::int32_t bestRPM, std::int32_t maxRPM, host::Random& rnd)
    : style_(style), window_(ShiftLight::greenWindow(bestRPM)), maxRPM_(maxRPM), rnd_(&rnd) {}

void ShiftDriver::newGear(std::int32_t gear) {
    gear_ = gear;
    lateThisGear_ = style_ == ShiftStyle::Late || (style_ == ShiftStyle::Mixed && rnd_->range(0, 2) == 1);
    // Held above target_: the first step at target_ + 1 or more, a point of the window.
    target_ = rnd_->range(window_.low - 1, window_.high);
    reaction_ = kLateMin + (kLateMax - kLateMin) * static_cast<double>(rnd_->value());
    leftAt_.reset();
    armed_ = false;
}

bool ShiftDriver::wantsShiftUp(std::int32_t rpm, std::int32_t gear, double clock) {
    if (gear != gear_) newGear(gear);
    if (gear < 1) return false;
    // The step that shifts still reads the old gear's speed: the needle has to come down
    // first, or the light would seem to leave green again at once.
    if (rpm <= window_.high) armed_ = true;
    if (!armed_) return false;
    if (!lateThisGear_) return rpm > target_;
    // The light leaves green past the window; an engine whose cut comes first is seen
    // to stop there (10 RPM short of its last point) instead.
    const bool pastGreen = rpm > window_.high || rpm >= maxRPM_ - 10;
    if (pastGreen && !leftAt_) leftAt_ = clock;
    return leftAt_ && clock - *leftAt_ >= reaction_;
}

} // namespace dragsim
