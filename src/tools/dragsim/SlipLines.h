// dragsim's time-slip lines, printed the same way by the physics run and the race:
// rt, t60ft, t330ft, t660ft, trap660_kmh, t1000ft, et and the finish trap, each with an
// optional prefix ("opponent_"); a value that does not exist (a point past the finish,
// no reaction time) prints empty.
#pragma once

#include <optional>
#include <string>

#include "race/TimeSlip.h"

namespace dragsim {

/// Prints the lines of one run. `finishTrapKey` names the finish trap's line ("trap_kmh").
void printSlipLines(const std::string& prefix, const TimeSlip& run, std::optional<double> reaction,
                    const char* finishTrapKey);

/// Prints `key=` and the value in dragsim's number form, or nothing after the '='.
void printValue(const std::string& key, std::optional<double> value);

} // namespace dragsim
