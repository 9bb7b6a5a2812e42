// The data of the game's charts, from the game's own model: the dyno (torque and power
// against RPM at a car's levels), the gearing chart (road speed against RPM in every gear
// of each preset, with the green window) and the telemetry chart of a race (speed and
// RPM against time for both cars, from the replay re-run). Each comes as plain series
// for the tests, and as a Chart for ChartPanel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hud/SpeedUnits.h"
#include "replay/Chart.h"
#include "replay/Prediction.h"
#include "replay/ReplayRun.h"
#include "vehicle/CarLevels.h"

/// What the charts need of a car model, read from its template in a headless host.
struct CarModel {
    bool found = false;
    std::vector<double> curveRpm, curveTorque; ///< the torque curve's points, RPM and N·m
    std::vector<double> gearRatios;            ///< stock, first gear first
    double finalDrive = 0.0;                   ///< stock
    float wheelRadius = 0.0f;                  ///< m, as the car measures it
    std::int32_t bestRPM = 0;

    static CarModel Of(const std::string& templateName);
};

/// Units the charts speak: the player's speed setting.
struct ChartUnits {
    bool mph = false;
    const char* speed() const { return mph ? "mph" : "km/h"; }
    double fromMetresPerSecond(double v) const { return v * (mph ? SpeedUnits::kMphPerMetrePerSecond : 3.6); }
    /// Power: kW, or horsepower with mph; torque: N·m, or lb·ft with mph.
    const char* power() const { return mph ? "hp" : "kW"; }
    double fromKilowatts(double kw) const { return mph ? kw / 0.745699872 : kw; }
    const char* torque() const { return mph ? "lb·ft" : "N·m"; }
    double fromNewtonMetres(double nm) const { return mph ? nm / 1.3558179483 : nm; }
};

namespace ChartSeries {

struct DynoPoint {
    double rpm = 0.0;
    double torque = 0.0; ///< N·m at the crank after the gearbox's and differential's losses
    double power = 0.0;  ///< kW of that torque at that speed
};
/// The curve every `stepRpm` from the first point to the last, through the engine,
/// gearbox and differential upgrades of `levels` (body and grip change no torque).
std::vector<DynoPoint> Dyno(const CarModel& car, const CarLevels& levels, double stepRpm = 50.0);

struct GearLine {
    std::int32_t gear = 1;
    double rpmLow = 0.0, rpmHigh = 0.0;     ///< the curve's first and last points
    double speedLow = 0.0, speedHigh = 0.0; ///< m/s at those speeds in this gear
};
/// Road speed against RPM in each gear with gearbox and final-drive preset `preset`:
/// rpm / ratio / final drive x 2 pi x wheel radius / 60, as the car limits its speed.
std::vector<GearLine> Gearing(const CarModel& car, std::int32_t preset);

/// The upgrades screen's dyno: the car now, its stock curve faint behind, the selected
/// part's next level dashed, and the predicted 1/4 mile now and after. `next` is the
/// levels after the next step of the selected part (`part` names it), or none.
Chart DynoChart(const CarModel& car, const CarLevels& now, const CarLevels* next, const std::string& part,
                const Prediction& predictedNow, const Prediction* predictedNext, const ChartUnits& units);

/// The gearing screen's chart: every gear of the three presets, the green window and
/// each preset's shift points, and each preset's predicted 1/4-mile time.
Chart GearingChart(const CarModel& car, std::int32_t chosenPreset, const Prediction (&predicted)[3],
                   const ChartUnits& units);

/// The results' telemetry: both cars' speed and RPM against time from the start, gear
/// changes marked, the player's green window shaded on the RPM axis. Each car's traces
/// run to the step it crossed the finish (to the recording's end if it never did).
/// One past the sample in [from, to) on which `samples` first reached `distance` metres;
/// `to` (cut to the samples' count) when they never did.
std::size_t TraceEnd(const std::vector<CarSample>& samples, std::size_t from, std::size_t to,
                     double distance);

Chart TelemetryChart(const ReplayRun& run, const RaceRecording& replay, const ChartUnits& units);

/// "13.84 s", "141 km/h": how the predictions read.
std::string Seconds(double s);
std::string Speed(std::int32_t kmh, const ChartUnits& units);

} // namespace ChartSeries
