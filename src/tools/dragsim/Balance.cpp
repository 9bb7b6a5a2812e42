#include "Balance.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string_view>

#include "Models.h"
#include "content/CarTemplates.h"
#include "race/InstantitiateOpponent.h"
#include "race/InstantitiateOpponentStory.h"
#include "vehicle/ShiftLight.h"

namespace dragsim {

namespace {

Levels allAt(int level, int presets) {
    Levels l;
    l.engineLevel = l.transmissionLevel = l.differentialLevel = l.bodyLevel = l.gripLevel = level;
    l.transGearsLevel = l.differentialGearsLevel = presets;
    return l;
}

// The casual screen's opponent levels: tolerance in [50 / d, 60 / d), every part in
// [T, T + 2) with T = (d - 1) x 2, the body in [T, T + 3), and the short drag gearing.
void casualLevels(int difficulty, host::Random& rnd, Opponent& o) {
    const int d = std::clamp(difficulty, 1, 3);
    const int t = (d - 1) * 2;
    o.rpmTolerance = rnd.range(50 / d, 60 / d);
    Levels& l = o.racer.levels;
    l.engineLevel = rnd.range(t, t + 2);
    l.transmissionLevel = rnd.range(t, t + 2);
    l.transGearsLevel = 2;
    l.differentialLevel = rnd.range(t, t + 2);
    l.differentialGearsLevel = 2;
    l.bodyLevel = rnd.range(t, t + 3);
    l.gripLevel = rnd.range(t, t + 2);
}

} // namespace

float carLevel(int tier, int level) {
    return static_cast<float>(tier) + static_cast<float>(5 * level) * 0.03125f;
}

Opponent casualOpponent(float playerCarLevel, int difficulty, host::Random& rnd) {
    Opponent o;
    int draw = rnd.range(0, 4);
    o.racer.templateName = std::string(InstantitiateOpponent::ChooseTemplate(playerCarLevel, draw, rnd));
    (void)rnd.range(0, 6); // the paint
    casualLevels(difficulty, rnd, o);
    return o;
}

Opponent storyOpponent(int tier, int event) {
    Opponent o;
    o.racer.templateName = std::string(InstantitiateOpponentStory::Choose(tier, event - 1).templateName);
    o.racer.levels = allAt(event, 1);
    o.rpmTolerance = 10;
    return o;
}

namespace {

enum class Driver { Green, Late };

struct Cell {
    const char* title;
    bool story;
    int difficultyOrEvent;
    int playerLevel;
    // The goal: win rate at least `atLeast` (or at most `atMost`) in percent.
    int atLeast = -1, atMost = 101;
};

const Cell kCells[] = {
    {"Easy/0", false, 1, 0, 80},     {"Med/3", false, 2, 3, 50}, {"Hard/6", false, 3, 6, 50},
    {"Hard/0", false, 3, 0, -1, 10}, {"E1/3", true, 1, 3, 70},   {"E2/3", true, 2, 3, 70},
    {"E3/3", true, 3, 3, 70},        {"E4/3", true, 4, 3, 70},   {"Boss/6", true, 5, 6, 50},
};

struct Settings {
    int races = 100;
    std::uint64_t seed = 1;
    double distance = 402.0;
    double dt = 0.02;
    std::string only; ///< one template, or "" for every model
};

// The player's shift target ("shift above"): green draws a point of the window for
// every shift; late holds on to 300 RPM past the window's end, or 10 RPM below the
// engine's last point for an engine that does not rev that far.
ShiftTarget shifter(Driver driver, const std::string& car, host::Random& rnd) {
    const content::CarPhysicsRow* row = content::carPhysics(car);
    const ShiftLight::RpmWindow w = ShiftLight::greenWindow(row->bestRPM);
    const int top = static_cast<int>(row->torqueRPM.back());
    if (driver == Driver::Green) return [w, &rnd] { return rnd.range(w.low - 1, w.high); };
    const int late = std::min(w.high + 300, top - 10);
    return [late] { return late - 1; };
}

double winRate(const Model& model, const Cell& cell, Driver driver, const Settings& s) {
    host::Random rnd(s.seed * 7919u + static_cast<std::uint64_t>(cell.difficultyOrEvent) * 31u +
                     (cell.story ? 1000u : 0u) + static_cast<std::uint64_t>(cell.playerLevel));
    const Racer player{model.templateName, allAt(cell.playerLevel, 0)};
    int won = 0;
    for (int i = 0; i < s.races; ++i) {
        const Opponent o =
            cell.story ? storyOpponent(model.tier, cell.difficultyOrEvent)
                       : casualOpponent(carLevel(model.tier, cell.playerLevel), cell.difficultyOrEvent, rnd);
        const DuelResult r =
            duel(player, shifter(driver, model.templateName, rnd), o.racer, o.rpmTolerance, s.distance, s.dt);
        if (r.playerWon) ++won;
    }
    return 100.0 * won / s.races;
}

} // namespace

int balanceMain(int argc, const char* const* argv) {
    Settings s;
    bool balance = false;
    const std::vector<Option> options = {
        {"--balance", false,
         [&balance](std::string_view) {
             balance = true;
             return std::string();
         },
         "--balance                win rates against the game's opponents, every model, green and late "
         "shifts"},
        {"--races", true, [&s](std::string_view v) { return readInt("--races", v, 1, 100000, s.races); },
         "--races N                races per cell (default 100)"},
        {"--seed", true,
         [&s](std::string_view v) {
             int seed = 1;
             std::string err = readInt("--seed", v, 0, std::numeric_limits<int>::max(), seed);
             s.seed = static_cast<std::uint64_t>(seed);
             return err;
         },
         "--seed N                 seed of the draws (default 1)"},
        {"--distance", true, [&s](std::string_view v) { return readPositive("--distance", v, s.distance); },
         "--distance M             race length in metres (default 402)"},
        {"--dt", true, [&s](std::string_view v) { return readPositive("--dt", v, s.dt); },
         "--dt S                   fixed step in seconds (default 0.02)"},
        {"--car", true,
         [&s](std::string_view v) {
             for (const Model& m : models())
                 if (m.templateName == v) {
                     s.only = std::string(v);
                     return std::string();
                 }
             return "--car: no model named '" + std::string(v) + "'";
         },
         "--car TEMPLATE           only this model"},
    };
    std::string err = parseOptions(argc, argv, options);
    if (err.empty() && !(s.dt <= 1.0)) err = "--dt: at most 1 second";
    if (!err.empty() || !balance) {
        std::fprintf(stderr, "dragsim: %s\n%s", err.c_str(), usage("dragsim --balance", options).c_str());
        return 2;
    }

    std::printf(
        "Player win rate in %% over %d races per cell, %.0f m, seed %llu. Cells: casual difficulty or\n"
        "story event / the player's five parts at that level (gearing stock). Goal: Easy/0 >= 80,\n"
        "Med/3 >= 50, Hard/6 >= 50, Hard/0 <= 10, E1-E4/3 >= 70, Boss/6 >= 50. '!' marks a miss.\n"
        "Rows: green = shifts in the green window; late = 300 RPM past it.\n\n",
        s.races, s.distance, static_cast<unsigned long long>(s.seed));
    std::printf("%-28s %4s %-5s", "model", "tier", "shift");
    for (const Cell& c : kCells) std::printf(" %7s", c.title);
    std::printf(" %9s\n", "late loss");
    int lastTier = 0;
    for (const Model& m : models()) {
        if (m.templateName == "Ford_crown_victoria_lx_1998") continue; // opponents only
        if (!s.only.empty() && m.templateName != s.only) continue;
        if (m.tier != lastTier && lastTier != 0) std::printf("\n");
        lastTier = m.tier;
        double green[std::size(kCells)];
        double worstLoss = 0.0;
        for (Driver d : {Driver::Green, Driver::Late}) {
            std::printf("%-28s %4d %-5s", d == Driver::Green ? m.displayName.c_str() : "", m.tier,
                        d == Driver::Green ? "green" : "late");
            for (size_t i = 0; i < std::size(kCells); ++i) {
                const Cell& c = kCells[i];
                const double rate = winRate(m, c, d, s);
                const bool miss = d == Driver::Green && (rate < c.atLeast || rate > c.atMost);
                std::printf(" %6.0f%c", rate, miss ? '!' : ' ');
                if (d == Driver::Green)
                    green[i] = rate;
                else
                    worstLoss = std::max(worstLoss, green[i] - rate);
            }
            if (d == Driver::Late) std::printf(" %8.0f%c", worstLoss, worstLoss < 20.0 ? '!' : ' ');
            std::printf("\n");
        }
    }
    std::printf(
        "\nlate loss: the largest drop in win rate from green to late shifts over the cells (goal >= 20).\n");
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace dragsim
