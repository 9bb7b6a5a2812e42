// The physics mode of dragsim: one car from standstill in first gear at full throttle
// over a distance, run by the game's own Car component inside a headless host.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "Args.h"
#include "Drive.h"
#include "host/Host.h"
#include "race/TimeSlip.h"

class Car;

namespace dragsim {

/// What the run prints at the end.
struct PhysicsResult {
    std::int64_t steps = 0;
    double time = 0.0;             ///< s: the step length (single precision, widened) summed per step
    std::int32_t trapKmh = 0;      ///< the car's km/h reading after the last step
    std::optional<double> time100; ///< s: the clock at the last step reading exactly 100 km/h
    std::int32_t topGear = 0;      ///< highest gear engaged during the run
    bool finished = false;         ///< the distance was covered within the step limit
    /// The run's time slip: crossings and traps, from the launch at time 0.
    ::TimeSlip splits;
};

/// A headless host with the car templates, on a screen of its own (no race screen, so
/// the cars stay silent), with the fixed step `dt` narrowed to single precision.
std::unique_ptr<host::Host> makeHost(double dt);

/// Opens the --csv destination ("-" is standard output; none leaves `csv` null).
/// `owned` says whether the caller must close it. False, with a message, when the file
/// cannot be written.
bool openCsv(const Args& args, std::FILE*& csv, bool& owned);

/// Says on stderr that `who` ("the car") did not cover the distance within the step
/// limit; returns the exit status 1.
int notFinished(const Args& args, const char* who);

/// Places the car: "default" is the Car constructor's stock car on 0.3 m wheels; any
/// other name is that car template, cloned. Gives it the levels before its first
/// frame. Returns nullptr for a template that does not exist.
Car* placeCar(host::Host& h, const std::string& name, const Levels& levels);

/// Drives the car over `args.distance` in at most `args.maxSteps` steps, writing one CSV row per step to
/// `csv` (may be null) and, when given, one sample per step to `samples`.
PhysicsResult runPhysics(host::Host& h, Car& car, const Args& args, std::FILE* csv,
                         std::vector<Sample>* samples = nullptr);

/// The whole mode: parse, run, print. Returns the exit status (0, 1 run failed, 2 usage).
int physicsMain(int argc, const char* const* argv);

} // namespace dragsim
