/*
 * Turns a car's data, tuning levels and recorded runs into Charts ready to draw. CarModel::Of
 * reads the figures from a car built in a headless host; Dyno and Gearing compute curves and gear
 * speeds from them, and DynoChart and GearingChart lay these out with the predictions passed in.
 * TelemetryChart works from a replay's samples instead, cut by TraceEnd at the finish.
 * Calculations stay in metres per second, newton metres and kilowatts, and ChartUnits converts
 * values only as they enter a chart or its text.
 */
#include "replay/ChartSeries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/DecimalText.h"
#include "replay/HeadlessHost.h"
#include "vehicle/Car.h"
#include "vehicle/DifferentialTuning.h"
#include "vehicle/EngineTuning.h"
#include "vehicle/ShiftLight.h"
#include "vehicle/TorqueCurve.h"
#include "vehicle/TransmissionTuning.h"

namespace {

using host::Color;

constexpr double kPi = 3.1415927410125732; // the single-precision pi, widened, as the car uses it
constexpr Color kTorque = Color::rgba8(255, 138, 40);
constexpr Color kPower = Color::rgba8(70, 200, 255);
constexpr Color kGreenBand = Color::rgba8(60, 210, 110, 56);
constexpr Color kPlayer = Color::rgba8(255, 138, 40);
constexpr Color kOpponent = Color::rgba8(235, 80, 70);
constexpr Color kPresets[3] = {Color::rgba8(120, 170, 255), Color::rgba8(255, 200, 80),
                               Color::rgba8(255, 110, 90)};
constexpr const char* kPresetNames[3] = {"Long", "Medium", "Low"};

Color faint(Color c, float alpha) {
    c.a = alpha;
    return c;
}

// An empty list gives 0, because max_element would return the end iterator, which must not be
// dereferenced.
double maxOf(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

} // namespace

// The car lives only as long as the local headless host, so the model's figures are filled in
// before returning. If the template can't be loaded or has no Car, the model comes back with
// `found` not set and its curves unfilled, for which Dyno and Gearing return empty lists.
CarModel CarModel::Of(const std::string& templateName) {
    CarModel m;
    HeadlessHost headless(0.02f);
    host::Host& h = headless.get();
    host::GameObject* t = h.loadTemplate(templateName);
    Car* car = t ? h.instantiate(*t, host::Vec3{}, host::Quat::identity()).getComponent<Car>() : nullptr;
    if (!car) return m;
    h.stepOnce(); // the car measures its wheel as it prepares itself
    m.found = true;
    m.curveRpm = car->engineTorqueCurve.RPM;
    m.curveTorque = car->engineTorqueCurve.torque;
    m.gearRatios = car->drivetrainGearRatios;
    m.finalDrive = car->drivetrainGearRatioFinalDrive;
    m.wheelRadius = car->GetWheelRadius();
    m.bestRPM = car->bestRPM;
    return m;
}

namespace ChartSeries {

// Samples the torque curve from its first to its last RPM, raising each value by the three tuning
// stages. Fewer than two curve points give no result, and neither does a step that isn't positive,
// since the loop would never reach the end.
std::vector<DynoPoint> Dyno(const CarModel& car, const CarLevels& levels, double stepRpm) {
    std::vector<DynoPoint> out;
    if (car.curveRpm.size() < 2 || !(stepRpm > 0.0)) return out;
    TorqueCurve curve(car.curveRpm, car.curveTorque);
    const EngineTuning engine(static_cast<TuningType>(levels.engineLevel));
    const TransmissionTuning gearbox(static_cast<TuningType>(levels.transmissionLevel));
    const DifferentialTuning differential(static_cast<TuningType>(levels.differentialLevel));
    // Each stage as the drivetrain applies it: x + x p.
    auto through = [](double x, double p) { return x + x * p; };
    const double lo = car.curveRpm.front(), hi = car.curveRpm.back();
    // The step is cut short at the top so the last point falls exactly on `hi`: from 1000 to 2250
    // by 500 the samples are 1000, 1500, 2000 and 2250. The exit test sits after the push so that
    // this end point is kept.
    for (double rpm = lo;; rpm = std::min(hi, rpm + stepRpm)) {
        double t = curve.GetTorque(rpm);
        t = through(t, engine.GetPercentageIncrease());
        t = through(t, gearbox.GetPercentageIncrease());
        t = through(t, differential.GetPercentageIncrease());
        // Power in kilowatts is torque times angular speed over 1000: 300 N·m at 6000 RPM is 300 x
        // 628.3 / 1000, about 188.5 kW.
        out.push_back({rpm, t, t * rpm * 2.0 * kPi / 60.0 / 1000.0});
        if (rpm >= hi) break;
    }
    return out;
}

// Gives each gear's speeds at the two ends of the torque curve's RPM range. The one preset changes
// both the gear ratios and the final drive, so its two effects multiply.
std::vector<GearLine> Gearing(const CarModel& car, std::int32_t preset) {
    std::vector<GearLine> out;
    if (car.curveRpm.empty()) return out;
    const TransmissionGearsTuning gearbox(static_cast<GearsTuningType>(preset));
    const DifferentialGearsTuning finalDrive(static_cast<GearsTuningType>(preset));
    const double fd = car.finalDrive + car.finalDrive * finalDrive.GetPercentageIncrease();
    const double r = static_cast<double>(car.wheelRadius);
    // Engine RPM over both ratios is wheel RPM; times the circumference and over 60 it is metres
    // per second. With 6000 RPM, ratio 2, final drive 3 and a 0.3 m wheel, that is 1000 turns a
    // minute, or about 31.4 m/s. Neither ratio may be zero.
    auto speed = [&](double rpm, double ratio) { return rpm / ratio / fd * 2.0 * kPi * r / 60.0; };
    for (std::size_t g = 0; g < car.gearRatios.size(); ++g) {
        const double ratio = car.gearRatios[g] + car.gearRatios[g] * gearbox.GetPercentageIncrease();
        GearLine line;
        line.gear = static_cast<std::int32_t>(g + 1);
        line.rpmLow = car.curveRpm.front();
        line.rpmHigh = car.curveRpm.back();
        line.speedLow = speed(line.rpmLow, ratio);
        line.speedHigh = speed(line.rpmHigh, ratio);
        out.push_back(line);
    }
    return out;
}

std::string Seconds(double s) {
    return host::fixedText(s, 2) + " s";
}

// Goes through metres per second because that is what the units convert from: 100 km/h enters as
// about 27.8. The result is rounded to the nearest whole number.
std::string Speed(std::int32_t kmh, const ChartUnits& units) {
    return std::to_string(
               static_cast<int>(std::lround(units.fromMetresPerSecond(static_cast<double>(kmh) / 3.6)))) +
           " " + units.speed();
}

// Draws a torque and a power line for each of stock, now and next. A null `next` leaves its curve
// list empty, and empty lists are skipped, as they are for a car without a usable torque curve.
Chart DynoChart(const CarModel& car, const CarLevels& now, const CarLevels* next, const std::string& part,
                const Prediction& predictedNow, const Prediction* predictedNext, const ChartUnits& units) {
    Chart c;
    c.title = "DYNO";
    // Default-constructed levels stand for the untuned car.
    const CarLevels stock;
    const std::vector<DynoPoint> curves[3] = {Dyno(car, stock), Dyno(car, now),
                                              next ? Dyno(car, *next) : std::vector<DynoPoint>{}};
    // The peaks are taken over all three sets in display units, so both axes have room for the
    // strongest curve, with 12% to spare.
    double maxTorque = 0.0, maxPower = 0.0;
    for (const auto& curve : curves)
        for (const DynoPoint& p : curve) {
            maxTorque = std::max(maxTorque, units.fromNewtonMetres(p.torque));
            maxPower = std::max(maxPower, units.fromKilowatts(p.power));
        }
    c.x = Chart::Fit("RPM", 0.0, maxOf(car.curveRpm));
    // Replaces the rounded end from Fit, which can leave much of the plot empty: a curve ending at
    // 7000 would get an axis to 8000, and here gets 7210.
    c.x.hi = maxOf(car.curveRpm) * 1.03;
    c.left = Chart::Fit(std::string("Torque ") + units.torque(), 0.0, maxTorque * 1.12);
    c.right = Chart::Fit(std::string("Power ") + units.power(), 0.0, maxPower * 1.12);
    struct Look {
        const char* name;
        float alpha, width, dash;
    };
    const Look looks[3] = {
        {"stock", 0.3f, 3.0f, 0.0f}, {"now", 1.0f, 5.0f, 0.0f}, {"next", 1.0f, 4.0f, 14.0f}};
    for (int k = 0; k < 3; ++k) {
        if (curves[k].empty()) continue;
        Chart::Series torque, power;
        for (const DynoPoint& p : curves[k]) {
            torque.x.push_back(p.rpm);
            torque.y.push_back(units.fromNewtonMetres(p.torque));
            power.x.push_back(p.rpm);
            power.y.push_back(units.fromKilowatts(p.power));
        }
        torque.color = faint(kTorque, looks[k].alpha);
        power.color = faint(kPower, looks[k].alpha);
        torque.width = power.width = looks[k].width;
        torque.dash = power.dash = looks[k].dash;
        power.axis = 1;
        // Only the current curves name both quantities; stock and next put a legend on their
        // torque line alone, the power line beside it sharing its width and dash.
        if (k == 1) {
            torque.legend = "torque";
            power.legend = "power";
        }
        if (k == 0) torque.legend = "stock";
        if (k == 2) torque.legend = "next " + part;
        c.series.push_back(std::move(torque));
        c.series.push_back(std::move(power));
    }
    // Without a finished prediction for the current car there is no note at all, even if the next
    // one finishes; the arrow and second figures need both.
    if (predictedNow.finished) {
        std::string line = "1/4 mile " + Seconds(predictedNow.time);
        std::string trap = "trap " + Speed(predictedNow.trapKmh, units);
        if (predictedNext && predictedNext->finished) {
            line += " \u2192 " + Seconds(predictedNext->time);
            trap += " \u2192 " + Speed(predictedNext->trapKmh, units);
        }
        c.notes.push_back(line + "    " + trap);
    }
    return c;
}

// `predicted` is indexed by preset in the same order as kPresets and kPresetNames, and the loop
// index is also what Gearing receives as its preset.
Chart GearingChart(const CarModel& car, std::int32_t chosenPreset, const Prediction (&predicted)[3],
                   const ChartUnits& units) {
    Chart c;
    c.title = "GEARING";
    double top = 0.0;
    std::vector<GearLine> lines[3];
    for (int p = 0; p < 3; ++p) {
        lines[p] = Gearing(car, p);
        // The speed axis is sized for the fastest gear of all the presets, so switching the chosen
        // one doesn't rescale it.
        for (const GearLine& l : lines[p]) top = std::max(top, units.fromMetresPerSecond(l.speedHigh));
    }
    c.x = Chart::Fit("RPM", 0.0, maxOf(car.curveRpm));
    c.x.hi = maxOf(car.curveRpm) * 1.06; // room for the gears' numbers at the ends
    c.left = Chart::Fit(std::string("Speed ") + units.speed(), 0.0, top * 1.05);
    c.right.shown = false;
    const ShiftLight::RpmWindow w = ShiftLight::greenWindow(car.bestRPM);
    c.bands.push_back(
        {static_cast<double>(w.low), static_cast<double>(w.high) + 1.0, true, 0, kGreenBand, "green"});
    for (int p = 0; p < 3; ++p) {
        const bool chosen = p == chosenPreset;
        for (const GearLine& l : lines[p]) {
            Chart::Series s;
            // Within a gear, speed is proportional to RPM, so two points starting at the origin
            // draw the whole line.
            s.x = {0.0, l.rpmHigh};
            s.y = {0.0, units.fromMetresPerSecond(l.speedHigh)};
            s.color = faint(kPresets[p], chosen ? 1.0f : 0.55f);
            s.width = chosen ? 5.0f : 3.0f;
            s.dash = chosen ? 0.0f : 10.0f;
            // Only first gear carries the legend, giving one entry per preset instead of one per
            // gear.
            if (l.gear == 1) {
                s.legend = std::string(kPresetNames[p]) +
                           (predicted[p].finished ? " " + Seconds(predicted[p].time) : std::string());
            }
            c.series.push_back(std::move(s));
            // The shift point: where the green window opens in this gear.
            const double shiftAt = static_cast<double>(w.low);
            // Scales the gear's top speed down to the shift RPM: 60 m/s at 8000 RPM becomes 52.5
            // at 7000.
            c.marks.push_back({shiftAt, units.fromMetresPerSecond(l.speedHigh * shiftAt / l.rpmHigh), 0,
                               faint(kPresets[p], chosen ? 1.0f : 0.6f), ""});
            // The gear's number stands alone at the line's upper end, without a stroke, and only
            // for the chosen preset.
            if (chosen)
                c.marks.push_back({l.rpmHigh, units.fromMetresPerSecond(l.speedHigh), 0, kPresets[p],
                                   std::to_string(l.gear), false});
        }
    }
    std::string note = "1/4 mile:";
    for (int p = 0; p < 3; ++p)
        if (predicted[p].finished)
            note += std::string("  ") + kPresetNames[p] + " " + Seconds(predicted[p].time);
    c.notes.push_back(note);
    return c;
}

// Returns the index just past the first sample at or beyond `distance`, so the crossing itself is
// still drawn: distances 0, 200, 402 and 410 with a finish of 402 give 3. A car that never gets
// there keeps its samples up to `to`, which is first limited to the list's size.
std::size_t TraceEnd(const std::vector<CarSample>& samples, std::size_t from, std::size_t to,
                     double distance) {
    to = std::min(to, samples.size());
    for (std::size_t i = from; i < to; ++i)
        if (samples[i].distance >= distance) return i + 1;
    return to;
}

Chart TelemetryChart(const ReplayRun& run, const RaceRecording& replay, const ChartUnits& units) {
    Chart c;
    c.title = "TELEMETRY";
    const double dt = static_cast<double>(replay.fixedStep);
    // Time zero is the sample before index raceStartStep, so 120 starts the traces at sample 119;
    // zero or less starts them at the first sample.
    const std::size_t from = run.raceStartStep > 0 ? static_cast<std::size_t>(run.raceStartStep - 1) : 0;
    // Both cars are read only as far as the shorter recording goes.
    const std::size_t to = std::min(run.player.size(), run.opponent.size());
    double topSpeed = 0.0, topRpm = 0.0;
    Chart::Series speed[2], rpm[2];
    const std::vector<CarSample>* cars[2] = {&run.player, &run.opponent};
    std::size_t last = from;
    for (int k = 0; k < 2; ++k) {
        int lastGear = -1;
        // Each car's traces end where it crossed the line: past it nobody drives the
        // car any more (the rival sits at its last gear's limit), so what follows is
        // not the race.
        const std::size_t stop = TraceEnd(*cars[k], from, to, replay.distance);
        last = std::max(last, stop);
        for (std::size_t i = from; i < stop; ++i) {
            const CarSample& s = (*cars[k])[i];
            const double t = static_cast<double>(i - from) * dt;
            speed[k].x.push_back(t);
            speed[k].y.push_back(units.fromMetresPerSecond(s.speed));
            rpm[k].x.push_back(t);
            rpm[k].y.push_back(s.rpm);
            topSpeed = std::max(topSpeed, units.fromMetresPerSecond(s.speed));
            topRpm = std::max(topRpm, static_cast<double>(s.rpm));
            // lastGear starts at -1, so the first sample never counts as a change, nor does
            // leaving a gear below 1. Marks sit on the RPM axis, and only the player's carry the
            // new gear's number.
            if (lastGear >= 1 && s.gear != lastGear)
                c.marks.push_back({t, static_cast<double>(s.rpm), 1, k == 0 ? kPlayer : kOpponent,
                                   k == 0 ? std::to_string(s.gear) : ""});
            lastGear = s.gear;
        }
    }
    // The axis runs to the later of the two trace ends; when neither car has samples after the
    // start, one second keeps it from having no length.
    const double end = last > from ? static_cast<double>(last - from) * dt : 1.0;
    c.x = Chart::Fit("Time s", 0.0, end);
    // Fit's rounding tolerance can leave the axis a hair short of `end`, so the larger value is
    // kept.
    c.x.hi = std::max(c.x.hi, end);
    c.left = Chart::Fit(std::string("Speed ") + units.speed(), 0.0, topSpeed * 1.08);
    c.right = Chart::Fit("RPM", 0.0, topRpm * 1.08);
    c.bands.push_back({static_cast<double>(run.greenLow), static_cast<double>(run.greenHigh) + 1.0, false, 1,
                       kGreenBand, "green window"});
    for (int k = 0; k < 2; ++k) {
        const Color col = k == 0 ? kPlayer : kOpponent;
        speed[k].color = col;
        speed[k].width = 5.0f;
        speed[k].legend = k == 0 ? "you" : "rival";
        rpm[k].color = faint(col, 0.75f);
        rpm[k].width = 2.5f;
        rpm[k].dash = 8.0f;
        rpm[k].axis = 1;
        c.series.push_back(std::move(speed[k]));
        c.series.push_back(std::move(rpm[k]));
    }
    c.notes.push_back("solid: speed    dashed: RPM    ticks: gear changes");
    return c;
}

} // namespace ChartSeries
