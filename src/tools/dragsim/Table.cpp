/*
 * Prints a table that compares each model's green-window shifting with the best constant shift
 * point found by trial. tableMain parses the options and calls measure once per model; measure
 * drives the stock car over both distances, then repeats the shorter one for a range of shift
 * points. Every drive uses the same time step, so the times in a row can be compared.
 */
#include "Table.h"

#include <cstdio>
#include <string_view>

#include "Args.h"
#include "Drive.h"
#include "content/CarTemplates.h"

namespace dragsim {

// Only the low end counts. With a window of 5000 to 5400, 4999 holds the gear and 5000 shifts;
// 5600 also shifts, so a step that jumps over the window still changes gear.
bool greenShift(const ShiftLight::RpmWindow& window, int rpm) {
    return rpm >= window.low;
}

// The row keeps a pointer to the model, which must therefore outlive it. A model without physics
// data returns early with only that pointer set.
TableRow measure(const Model& model, double dt) {
    TableRow row;
    row.model = &model;
    const content::CarPhysicsRow* physics = content::carPhysics(model.templateName);
    if (!physics) return row;
    row.window = ShiftLight::greenWindow(physics->bestRPM);
    const ShiftLight::RpmWindow w = row.window;
    const ShiftRule green = [w](int rpm, int) { return greenShift(w, rpm); };
    const Levels stock;
    const DriveResult q = drive(model.templateName, stock, 402.0, dt, green);
    const DriveResult h = drive(model.templateName, stock, 804.0, dt, green);
    row.quarter = q.time;
    row.quarterTrap = q.trapKmh;
    row.time100 = q.time100;
    row.half = h.time;
    row.halfTrap = h.trapKmh;

    // Sweep the constant shift point from well below the window to the end of the curve.
    const int top = static_cast<int>(physics->torqueRPM.back());
    // The later of two starts wins: a curve beginning at 1000 RPM and a window low of 5000 give
    // max(1500, 2500), so 2500.
    const int from = std::max(static_cast<int>(physics->torqueRPM.front()) + 500, w.low - 2500);
    // A starting value that any realistic finished run beats.
    row.bestQuarter = 1e9;
    for (int rpm = from; rpm <= top; rpm += 25) {
        const DriveResult r = drive(model.templateName, stock, 402.0, dt, shiftAbove(rpm));
        // Unfinished runs are ignored. The margin means a tie keeps the earlier, lower shift
        // point.
        if (r.finished && r.time < row.bestQuarter - 1e-9) {
            row.bestQuarter = r.time;
            row.bestShiftRPM = rpm;
        }
    }
    return row;
}

int tableMain(int argc, const char* const* argv) {
    double dt = 0.02;
    bool table = false;
    const std::vector<Option> options = {
        {"--table", false,
         [&table](std::string_view) {
             table = true;
             return std::string();
         },
         "--table                  every model at stock with green-window shifts, and its best shift point"},
        {"--dt", true, [&dt](std::string_view v) { return readPositive("--dt", v, dt); },
         "--dt S                   fixed step in seconds (default 0.02)"},
    };
    const std::string text = usage("dragsim --table", options,
                                   "Every model at stock with green-window shifts over 1/4 and 1/2 mile, "
                                   "its best shift\npoint and its road test.\n");
    std::string err;
    if (const auto status = helpOrParse(argc, argv, options, text, err)) return *status;
    // The negated comparison would also reject NaN, and an earlier error message is kept.
    if (err.empty() && !(dt <= 1.0)) err = "--dt: at most 1 second";
    if (!err.empty() || !table) {
        std::fprintf(stderr, "dragsim: %s\n%s", err.c_str(), text.c_str());
        return 2;
    }

    std::printf("Stock cars, green-window shifts (shift at the first step that shows green)\n\n");
    std::printf("%-30s %4s %7s %5s %7s %5s %6s %11s %10s %7s %6s %8s %6s\n", "model", "tier", "1/4 s", "km/h",
                "1/2 s", "km/h", "0-100", "green RPM", "best RPM", "best s", "vs %", "road s", "dev %");
    int lastTier = 0;
    for (const Model& m : models()) {
        const TableRow r = measure(m, dt);
        // Zero means no row has been printed yet, so no blank line precedes the first tier.
        if (m.tier != lastTier && lastTier != 0) std::printf("\n");
        lastTier = m.tier;
        char t100[16] = "-";
        if (r.time100) std::snprintf(t100, sizeof t100, "%.2f", *r.time100);
        char road[16] = "-", dev[16] = "-";
        if (m.publishedQuarter) {
            std::snprintf(road, sizeof road, "%.1f", *m.publishedQuarter);
            // A positive figure means slower than the published time: 13.0 s against 12.5 s prints
            // +4.0.
            std::snprintf(dev, sizeof dev, "%+.1f", (r.quarter / *m.publishedQuarter - 1.0) * 100.0);
        }
        char win[24];
        std::snprintf(win, sizeof win, "%d-%d", r.window.low, r.window.high);
        std::printf("%-30s %4d %7.2f %5d %7.2f %5d %6s %11s %10d %7.2f %+6.2f %8s %6s\n",
                    m.displayName.c_str(), m.tier, r.quarter, r.quarterTrap, r.half, r.halfTrap, t100, win,
                    r.bestShiftRPM, r.bestQuarter, (r.quarter / r.bestQuarter - 1.0) * 100.0, road, dev);
    }
    std::printf("\nvs %%: green-window time against the best constant shift point's; dev %%: against the "
                "road test.\n");
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace dragsim
