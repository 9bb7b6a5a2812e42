/*
 * Measures how often a player's car beats the game's opponents and prints the rates against goals.
 * balanceMain builds one task per model, cell and kind of start, races them through
 * proc::ParallelRuns, then prints rows by walking the results in the order the tasks were built.
 * cellWinRate does one task: for each race it takes an opponent, drives the player with a
 * ShiftDriver and counts the duels won. Its random streams are seeded from the seed, the model and
 * the cell's title, so a rate does not depend on when or in which process it is raced.
 */
#include "Balance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include "content/CarTemplates.h"
#include "data/OpponentReactions.h"
#include "proc/ParallelRuns.h"
#include "race/InstantitiateOpponent.h"
#include "race/InstantitiateOpponentStory.h"

namespace dragsim {

namespace {

// Puts the five parts at one level and both gearings at one preset.
Levels allAt(int level, int presets) {
    Levels l;
    l.engineLevel = l.transmissionLevel = l.differentialLevel = l.bodyLevel = l.gripLevel = level;
    l.transGearsLevel = l.differentialGearsLevel = presets;
    return l;
}

// The casual screen's opponent levels: tolerance in [50 / d, 60 / d), every part in
// [T, T + 2) with T = (d - 1) x 2, the body in [T, T + 3), and the short drag gearing.
void casualLevels(int difficulty, host::Random& rnd, Opponent& o) {
    // The clamp also keeps the divisions below away from a divisor of 0.
    const int d = std::clamp(difficulty, 1, 3);
    const int t = (d - 1) * 2;
    // Whole-number division: difficulty 1 draws 50 to 59, difficulty 2 draws 25 to 29 and
    // difficulty 3 draws 16 to 19.
    o.rpmTolerance = rnd.range(50 / d, 60 / d);
    Levels& l = o.racer.levels;
    // At difficulty 3, t is 4, so a part gets 4 or 5 and the body 4 to 6. The order of the draws
    // is part of the result: swapping two lines changes every later draw for the same seed.
    l.engineLevel = rnd.range(t, t + 2);
    l.transmissionLevel = rnd.range(t, t + 2);
    l.transGearsLevel = 2;
    l.differentialLevel = rnd.range(t, t + 2);
    l.differentialGearsLevel = 2;
    l.bodyLevel = rnd.range(t, t + 3);
    l.gripLevel = rnd.range(t, t + 2);
}

// FNV-1a, so a cell's seed follows from its names, not from where it stands in a list.
std::uint64_t mix(std::uint64_t h, std::string_view text) {
    for (char c : text) {
        // Without the cast, a char above 127 could be sign-extended and flip all the upper bits of
        // the hash.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace

float carLevel(int tier, int level) {
    // Five parts at the same level add 5 x 0.03125 = 0.15625 per level. Tier 3 at level 6 gives
    // 3.9375, so a fully upgraded car still stays below the next tier's number.
    return static_cast<float>(tier) + static_cast<float>(5 * level) * 0.03125f;
}

Opponent casualOpponent(float playerCarLevel, int difficulty, host::Random& rnd) {
    Opponent o;
    // The draws run in a fixed order: slot, template, paint, levels. The paint has no effect on a
    // race and is thrown away, but leaving it out would shift the level draws that follow.
    int draw = rnd.range(0, 4);
    o.racer.templateName = std::string(InstantitiateOpponent::ChooseTemplate(playerCarLevel, draw, rnd));
    (void)rnd.range(0, 6); // the paint
    casualLevels(difficulty, rnd, o);
    return o;
}

Opponent storyOpponent(int tier, int event) {
    Opponent o;
    // Events count from 1 and the opponent slots from 0. Nothing is drawn at random here, so every
    // race of a story cell meets the same car at the same levels.
    o.racer.templateName = std::string(InstantitiateOpponentStory::Choose(tier, event - 1).templateName);
    o.racer.levels = allAt(event, 1);
    o.rpmTolerance = 10;
    return o;
}

// A -1 stands where a cell has only an upper goal. The title is more than a heading: cellWinRate
// hashes it into the seed, so renaming a cell changes its draws. The list is static, which lets
// balanceMain keep pointers into it.
const std::vector<BalanceCell>& balanceCells() {
    constexpr double q = 402.0, h = 804.0;
    constexpr ShiftStyle g = ShiftStyle::Green, late = ShiftStyle::Late;
    // title | story | event or difficulty | player's level | distance | shifting | at least | at most
    static const std::vector<BalanceCell> cells = {
        {"E1/0", true, 1, 0, q, g, 70},   {"E2/0", true, 2, 0, q, g, 40, 80},
        {"E2/2", true, 2, 2, q, g, 80},   {"E4/0", true, 4, 0, q, g, -1, 30},
        {"E4/3", true, 4, 3, q, g, 60},   {"B/3", true, 5, 3, q, g, -1, 30},
        {"B/6", true, 5, 6, q, g, 60},    {"B/6L", true, 5, 6, q, late, -1, 30},
        {"qEz/0", false, 1, 0, q, g, 80}, {"qMd/3", false, 2, 3, q, g, 50},
        {"qHd/6", false, 3, 6, q, g, 50}, {"qHd/0", false, 3, 0, q, g, -1, 10},
        {"hEz/0", false, 1, 0, h, g, 80}, {"hMd/3", false, 2, 3, h, g, 50},
        {"hHd/6", false, 3, 6, h, g, 50}, {"hHd/0", false, 3, 0, h, g, -1, 10},
    };
    return cells;
}

double cellWinRate(const Model& model, const BalanceCell& cell, int races, std::uint64_t seed, double dt,
                   bool proStart) {
    const content::CarPhysicsRow* row = content::carPhysics(model.templateName);
    // An unknown template or a count of 0 gives a rate of 0, which also keeps the final division
    // from dividing by 0.
    if (!row || races <= 0) return 0.0;
    // The kind of start is not part of the key, so both kinds begin from the same two streams,
    // though pro start then takes extra draws from them.
    const std::uint64_t key = mix(mix(14695981039346656037ull ^ seed, model.templateName), cell.title);
    host::Random rnd(key);
    // Kept apart from rnd so that the number of draws the driver takes cannot change which
    // opponents come up.
    host::Random hands(key ^ 0x9e3779b97f4a7c15ull); // the driver's own draws
    const Racer player{model.templateName, allAt(cell.playerLevel, 0)};
    // The last point of the torque curve serves as the engine's top RPM.
    const auto maxRPM = static_cast<std::int32_t>(row->torqueRPM.back());
    int won = 0;
    for (int i = 0; i < races; ++i) {
        const Opponent o =
            cell.story ? storyOpponent(model.tier, cell.eventOrDifficulty)
                       : casualOpponent(carLevel(model.tier, cell.playerLevel), cell.eventOrDifficulty, rnd);
        std::optional<ProStart> start;
        if (proStart) {
            const OpponentReaction& reactions = cell.story
                                                    ? OpponentReactions::story(cell.eventOrDifficulty)
                                                    : OpponentReactions::casual(cell.eventOrDifficulty);
            // The player's reaction is spread evenly between the two limits: with 0.18 and 0.35 s,
            // a draw of 0.5 gives 0.265 s. It comes from hands, the opponent's from rnd.
            start = ProStart{kHumanReactionMin +
                                 (kHumanReactionMax - kHumanReactionMin) * static_cast<double>(hands.value()),
                             OpponentReactions::draw(rnd, reactions)};
        }
        // Built anew for each race, and declared outside the lambda that refers to it so that it
        // lives until the duel is over.
        ShiftDriver driver(cell.style, row->bestRPM, maxRPM, hands);
        const ShiftDecision shift = [&driver](int rpm, int gear, double clock) {
            return driver.wantsShiftUp(rpm, gear, clock);
        };
        if (duel(player, shift, o.racer, o.rpmTolerance, cell.distance, dt, false, start).playerWon) ++won;
    }
    // The 100.0 makes this floating-point division: 137 wins in 200 races give 68.5.
    return 100.0 * won / races;
}

namespace {

struct Settings {
    int races = 200;
    std::uint64_t seed = 1;
    double dt = 0.02;
    std::optional<double> distance; ///< casual cells at this distance only
    std::string only;               ///< one template, or "" for every model
    bool proStart = false;          ///< also every cell with pro start, against the auto start
    int jobs = 0;                   ///< processes to race on; 0 for one per core
};

// A row of rates; with `mark`, '!' after a missed goal. Given the auto-start rates
// too (`against`), '~' after a rate more than 10 points from them, '*' for both.
void printRates(const char* name, int tier, const std::vector<const BalanceCell*>& cells,
                const std::vector<double>& rates, bool mark, int& misses,
                const std::vector<double>* against = nullptr, int* apart = nullptr) {
    std::printf("%-30s %4d", name, tier);
    for (size_t i = 0; i < cells.size(); ++i) {
        // Goals are tested on the exact rate while the row prints it rounded, so 69.6 against a
        // goal of at least 70 shows as "70!".
        const bool miss = mark && !cells[i]->met(rates[i]);
        const bool far = mark && against && std::abs(rates[i] - (*against)[i]) > 10.0;
        // Both counters are added to and never cleared here, so the caller can total them over
        // several rows.
        misses += miss ? 1 : 0;
        if (apart) *apart += far ? 1 : 0;
        // Takes seven columns with its mark, the same as a title in the heading row.
        std::printf(" %5.0f%c", rates[i], miss && far ? '*' : miss ? '!' : far ? '~' : ' ');
    }
    std::printf("\n");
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
         "--balance                win rates against the game's opponents, every model and tier"},
        {"--races", true, [&s](std::string_view v) { return readInt("--races", v, 1, 100000, s.races); },
         "--races N                races per cell and model (default 200)"},
        {"--seed", true, [&s](std::string_view v) { return readSeed("--seed", v, s.seed); },
         "--seed N                 seed of the draws (default 1)"},
        {"--distance", true,
         [&s](std::string_view v) {
             if (v == "402")
                 s.distance = 402.0;
             else if (v == "804")
                 s.distance = 804.0;
             else
                 return "--distance: 402 or 804, not '" + std::string(v) + "'";
             return std::string();
         },
         "--distance 402|804       the casual cells of this distance only (default both)"},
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
        {"--pro-start", false,
         [&s](std::string_view) {
             s.proStart = true;
             return std::string();
         },
         "--pro-start              every cell also with pro start (a human reaction of 0.18-0.35 s against\n"
         "                         the opponent's row of the reaction table), marked against the auto "
         "start"},
        {"--jobs", true, [&s](std::string_view v) { return readInt("--jobs", v, 1, 1024, s.jobs); },
         "--jobs N                 processes to race on (default one per core; the report is the same)"},
    };
    const std::string text = usage("dragsim --balance", options,
                                   "Races every model against the game's opponents and prints the win "
                                   "rates, marked against\nthe career's goals.\n");
    std::string err;
    if (const auto status = helpOrParse(argc, argv, options, text, err)) return *status;
    if (err.empty() && !(s.dt <= 1.0)) err = "--dt: at most 1 second";
    if (!err.empty() || !balance) {
        std::fprintf(stderr, "dragsim: %s\n%s", err.c_str(), text.c_str());
        // Status 2 is a usage error; 1 is a failure while racing or writing the report.
        return 2;
    }

    // The cells this run reports: the story's, and the casual ones at the chosen distance.
    std::vector<const BalanceCell*> cells;
    // Story cells stay in whatever --distance says; the option only narrows the casual ones.
    for (const BalanceCell& c : balanceCells())
        if (c.story || !s.distance || c.distance == *s.distance) cells.push_back(&c);

    std::printf(
        "Player win rate in %% over %d races per cell and model, seed %llu. A cell: story event E1-E4 or\n"
        "the boss B at 1/4 mile, or casual Easy/Medium/Hard at 1/4 (q) or 1/2 mile (h); after the\n"
        "'/' the level of the player's five parts (gearing stock). Shifting in the green window, but\n"
        "B/6L: late (%.2f-%.2f s after the light leaves green). A tier's row is the mean over its cars\n"
        "a player can own, and '!' marks a tier that misses the goal:\n"
        "  story  E1/0 >= 70, E2/0 40-80, E2/2 >= 80, E4/0 <= 30, E4/3 >= 60, B/3 <= 30, B/6 >= 60,\n"
        "         B/6L <= 30\n"
        "  casual Ez/0 >= 80, Md/3 >= 50, Hd/6 >= 50, Hd/0 <= 10\n\n",
        s.races, static_cast<unsigned long long>(s.seed), ShiftDriver::kLateMin, ShiftDriver::kLateMax);
    if (s.proStart)
        std::printf("Pro start: the player reacts in %.2f-%.2f s, the opponent as its row of the reaction\n"
                    "table draws; '~' marks a tier more than 10 points from the auto start, '*' both.\n\n",
                    kHumanReactionMin, kHumanReactionMax);
    // Every cell of every row is raced first, spread over the processes (each cell draws
    // from its own seeded chance, so the order makes no difference); the rows print after.
    struct Task {
        // Tasks point into the model and cell lists, so both must stay in place until the rows are
        // printed.
        const Model* model;
        const BalanceCell* cell;
        bool proStart;
    };
    // The order here is a contract with the printing loop below: tier, model, cell, and with pro
    // start the pro task directly before its auto twin. With all 16 cells a model then fills 32
    // places, cell k at 2k and 2k + 1 from the model's first.
    std::vector<Task> tasks;
    for (int tier = 1; tier <= 5; ++tier)
        for (const Model& m : models()) {
            if (m.tier != tier || (!s.only.empty() && m.templateName != s.only)) continue;
            for (const BalanceCell* c : cells) {
                tasks.push_back({&m, c, s.proStart});
                if (s.proStart) tasks.push_back({&m, c, false});
            }
        }
    std::vector<double> raced;
    std::string failed;
    proc::ParallelRuns runs;
    runs.jobs = s.jobs;
    // Runs task i from its index alone and writes to nothing shared, as the runs may be spread
    // over processes.
    const auto race = [&](std::size_t i) {
        return cellWinRate(*tasks[i].model, *tasks[i].cell, s.races, s.seed, s.dt, tasks[i].proStart);
    };
    if (!runs.map(tasks.size(), race, raced, failed)) {
        std::fprintf(stderr, "dragsim: %s\n", failed.c_str());
        return 1;
    }
    // The place of the next unread result; it moves on once per task.
    std::size_t next = 0;

    std::printf("%-30s %4s", "model", "tier");
    for (const BalanceCell* c : cells) std::printf(" %6s", c->title);
    std::printf("\n");

    int misses = 0, goals = 0, apart = 0;
    for (int tier = 1; tier <= 5; ++tier) {
        std::vector<double> sum(cells.size(), 0.0), autoSum(cells.size(), 0.0);
        int owned = 0;
        for (const Model& m : models()) {
            // Must be the same filter as in the loop that built the tasks, or the rates would land
            // under the wrong models.
            if (m.tier != tier || (!s.only.empty() && m.templateName != s.only)) continue;
            std::vector<double> rates, autoRates;
            for (std::size_t k = 0; k < cells.size(); ++k) {
                rates.push_back(raced[next++]);
                if (s.proStart) autoRates.push_back(raced[next++]);
            }
            // A model's own row is not judged, so its count goes into a throwaway.
            int none = 0;
            printRates(m.displayName.c_str(), tier, cells, rates, false, none);
            // Skipped only after the rates were read, so next stays in step.
            if (!m.playerCar) continue; // raced against, never owned: not in the tier's mean
            ++owned;
            for (size_t i = 0; i < rates.size(); ++i) {
                sum[i] += rates[i];
                if (s.proStart) autoSum[i] += autoRates[i];
            }
        }
        // Happens for tiers left empty by --car, or when its model is not a player's car; there is
        // no mean to take and no goal to count.
        if (owned == 0) continue;
        // Each car weighs the same in the mean.
        for (double& v : sum) v /= owned;
        for (double& v : autoSum) v /= owned;
        const std::string title = "tier " + std::to_string(tier) + " (" + std::to_string(owned) + " cars)";
        // Only this mean is held against the goals, and with pro start against the auto-start mean
        // as well.
        printRates(title.c_str(), tier, cells, sum, true, misses, s.proStart ? &autoSum : nullptr, &apart);
        if (s.proStart) {
            int none = 0;
            printRates("  auto start", tier, cells, autoSum, false, none);
        }
        // Counts the cells of judged tiers only: five tiers of 16 cells make 80.
        goals += static_cast<int>(cells.size());
        std::printf("\n");
    }
    std::printf("%d of %d goal cells missed.\n", misses, goals);
    if (s.proStart) std::printf("%d of %d cells more than 10 points from the auto start.\n", apart, goals);
    // Missed goals do not change the exit status; only a failed write does.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace dragsim
