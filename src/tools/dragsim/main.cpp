// dragsim: runs the game's car physics from the command line and prints a time slip.
// Modes are dispatched here: --replay re-runs a replay file, --race races two cars,
// --table and --balance report on every model, --career plays the game through,
// otherwise the physics run.
#include <string_view>

#include "Balance.h"
#include "Career.h"
#include "PhysicsRun.h"
#include "RaceRun.h"
#include "ReplayMode.h"
#include "Table.h"

namespace {
bool has(int argc, char** argv, std::string_view flag) {
    for (int i = 1; i < argc; ++i)
        if (argv[i] == flag) return true;
    return false;
}
} // namespace

int main(int argc, char** argv) {
    if (has(argc, argv, "--replay")) return dragsim::replayMain(argc, argv);
    if (has(argc, argv, "--race")) return dragsim::raceMain(argc, argv);
    if (has(argc, argv, "--balance")) return dragsim::balanceMain(argc, argv);
    if (has(argc, argv, "--career")) return dragsim::careerMain(argc, argv);
    if (has(argc, argv, "--table")) return dragsim::tableMain(argc, argv);
    return dragsim::physicsMain(argc, argv);
}
