#include "PhysicsRun.h"

#include <string_view>

#include "SlipLines.h"
#include "Svg.h"
#include "content/CarTemplates.h"
#include "vehicle/Car.h"

namespace dragsim {

std::unique_ptr<host::Host> makeHost(double dt) {
    auto h = std::make_unique<host::Host>();
    h->time().setFixedDeltaTime(static_cast<float>(dt));
    content::registerHeadlessCarTemplates(*h); // nothing is drawn: no body meshes made
    h->registerScreen("Dragsim", [](host::Host&) {});
    h->loadScreen("Dragsim");
    return h;
}

Car* placeCar(host::Host& h, const std::string& name, const Levels& levels) {
    Car* car = nullptr;
    if (name == "default") {
        host::GameObject& root = h.createObject("DefaultCar");
        car = &content::buildCar(h, root, "default", 0.3f);
    } else {
        host::GameObject* tpl = h.loadTemplate(name);
        if (!tpl) return nullptr;
        car = h.instantiate(*tpl, host::Vec3{}, host::Quat::identity()).getComponent<Car>();
        if (!car) return nullptr;
    }
    levels.applyTo(*car); // the flags are checked to be in range: every level reaches the car
    return car;
}

PhysicsResult runPhysics(host::Host& h, Car& car, const Args& args, std::FILE* csv,
                         std::vector<Sample>* samples) {
    PhysicsResult slip;
    slip.splits = ::TimeSlip(args.distance);
    slip.splits.Launch(0.0, car.GetCurrentDistance());
    const double stepLength = static_cast<double>(h.time().fixedDeltaTime());
    if (csv) std::fputs("step,time_s,gear,rpm,speed_kmh,distance_m\n", csv);
    while (slip.steps < args.maxSteps) {
        // The shift decision sees the RPM the previous step left, as a driver would.
        car.SetControlsThrottle(1.0);
        car.SetControlsShiftUp(args.shift && car.GetCurrentRPM() > args.shiftRpm ? 1.0 : 0.0);
        car.SetControlsShiftDown(0.0);
        h.stepOnce(); // one fixed step (the car prepares itself before the first) and one frame
        ++slip.steps;
        slip.time += stepLength;
        if (car.GetCurrentSpeedKMH() == 100) slip.time100 = slip.time;
        if (car.GetCurrentGearActual() > slip.topGear) slip.topGear = car.GetCurrentGearActual();
        if (csv)
            std::fprintf(csv, "%lld,%.9g,%d,%d,%d,%.17g\n", static_cast<long long>(slip.steps), slip.time,
                         car.GetCurrentGearActual(), car.GetCurrentRPM(), car.GetCurrentSpeedKMH(),
                         car.GetCurrentDistance());
        slip.splits.Record(slip.time, car.GetCurrentDistance());
        if (samples)
            samples->push_back({slip.time, car.GetCurrentGearActual(), car.GetCurrentRPM(),
                                car.GetCurrentSpeedKMH(), car.GetCurrentDistance()});
        if (car.GetCurrentDistance() >= args.distance) {
            slip.finished = true;
            break;
        }
    }
    slip.trapKmh = car.GetCurrentSpeedKMH();
    return slip;
}

int notFinished(const Args& args, const char* who) {
    std::fprintf(stderr, "dragsim: %s did not cover %.9g m in %lld steps; nothing was written\n", who,
                 args.distance, static_cast<long long>(args.maxSteps));
    return 1;
}

bool openCsv(const Args& args, std::FILE*& csv, bool& owned) {
    csv = nullptr;
    owned = false;
    if (!args.csv) return true;
    if (*args.csv == "-") {
        csv = stdout;
        return true;
    }
    csv = std::fopen(args.csv->c_str(), "w");
    if (!csv) {
        std::fprintf(stderr, "dragsim: cannot write '%s'\n", args.csv->c_str());
        return false;
    }
    owned = true;
    return true;
}

int physicsMain(int argc, const char* const* argv) {
    Args args;
    const std::vector<Option> options = physicsOptions(args);
    std::string err;
    if (const auto status = helpOrParse(argc, argv, options, usage("dragsim", options), err)) return *status;
    if (err.empty()) err = checkPhysicsArgs(args);
    std::unique_ptr<host::Host> h;
    if (err.empty()) {
        h = makeHost(args.dt);
        if (args.car != "default" && !h->hasTemplate(args.car))
            err = "no car template named '" + args.car + "'";
    }
    if (!err.empty()) {
        std::fprintf(stderr, "dragsim: %s\n%s", err.c_str(), usage("dragsim", options).c_str());
        return 2;
    }
    Car* car = placeCar(*h, args.car, args.levels);
    if (!car) {
        std::fprintf(stderr, "dragsim: the template '%s' carries no car\n", args.car.c_str());
        return 1;
    }

    // A run that cannot finish would write a row per step up to the limit (hundreds of
    // megabytes): with a file to write, the run is tried dry first on a host of its own
    // (the physics repeats exactly), and nothing is written unless it finishes.
    if (args.csv || args.svg) {
        std::unique_ptr<host::Host> dry = makeHost(args.dt);
        if (Car* trial = placeCar(*dry, args.car, args.levels);
            trial && !runPhysics(*dry, *trial, args, nullptr).finished)
            return notFinished(args, "the car");
    }
    std::FILE* csv = nullptr;
    bool ownCsv = false;
    if (!openCsv(args, csv, ownCsv)) return 1;
    std::vector<Sample> samples;
    const PhysicsResult slip = runPhysics(*h, *car, args, csv, args.svg ? &samples : nullptr);
    bool written = true;
    if (ownCsv) written = std::fclose(csv) == 0;
    if (!written) {
        std::fprintf(stderr, "dragsim: could not finish writing '%s'\n", args.csv->c_str());
        return 1;
    }
    if (!slip.finished) return notFinished(args, "the car");
    if (args.svg) {
        const std::string title =
            args.car +
            (args.shift ? ", shift above " + std::to_string(args.shiftRpm) + " RPM" : ", no shift");
        if (std::string e = writeChartSvg(*args.svg, title, {{args.car, "#1f77b4", samples}}); !e.empty()) {
            std::fprintf(stderr, "dragsim: %s\n", e.c_str());
            return 1;
        }
    }
    std::printf("time=%.9g\n", slip.time);
    std::printf("trap_kmh=%d\n", slip.trapKmh);
    if (slip.time100)
        std::printf("time100=%.9g\n", *slip.time100);
    else
        std::printf("time100=\n");
    std::printf("top_gear=%d\n", slip.topGear);
    // trap_kmh above is the finishing step's km/h reading, as it always was; the slip's
    // finish trap (the 66 ft before the line) is slip_trap_kmh. No green, no reaction time.
    printSlipLines("", slip.splits, std::nullopt, "slip_trap_kmh");
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace dragsim
