/*
 * Prints a run's times and trap speeds as key=value lines, passing each through printValue so that
 * a missing value keeps its key and leaves the right side empty.
 */
#include "SlipLines.h"

#include <cstdio>

namespace dragsim {

void printValue(const std::string& key, std::optional<double> value) {
    if (value)
        std::printf("%s=%.9g\n", key.c_str(), *value);
    else
        std::printf("%s=\n", key.c_str());
}

namespace {
// Passes a missing speed on as missing, so its line prints empty rather than as 0; 10 m/s becomes
// 36 km/h.
std::optional<double> kmh(std::optional<double> metresPerSecond) {
    if (!metresPerSecond) return std::nullopt;
    return *metresPerSecond * 3.6;
}
} // namespace

void printSlipLines(const std::string& prefix, const TimeSlip& run, std::optional<double> reaction,
                    const char* finishTrapKey) {
    printValue(prefix + "rt", reaction);
    printValue(prefix + "t60ft", run.Elapsed(TimeSlip::Sixty));
    printValue(prefix + "t330ft", run.Elapsed(TimeSlip::ThreeThirty));
    printValue(prefix + "t660ft", run.Elapsed(TimeSlip::Eighth));
    printValue(prefix + "trap660_kmh", kmh(run.TrapSpeed(TimeSlip::Eighth)));
    printValue(prefix + "t1000ft", run.Elapsed(TimeSlip::Thousand));
    printValue(prefix + "et", run.Elapsed(TimeSlip::Finish));
    printValue(prefix + finishTrapKey, kmh(run.TrapSpeed(TimeSlip::Finish)));
}

} // namespace dragsim
