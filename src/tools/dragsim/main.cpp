// dragsim: runs the game's car physics from the command line and prints a time slip.
// Modes are dispatched here: --race races two cars, otherwise the physics run.
#include <string_view>

#include "PhysicsRun.h"
#include "RaceRun.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--race") return dragsim::raceMain(argc, argv);
    return dragsim::physicsMain(argc, argv);
}
