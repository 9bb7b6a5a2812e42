// dragsim: runs the game's car physics from the command line and prints a time slip.
// Modes are dispatched here; the physics run is the default one.
#include "PhysicsRun.h"

int main(int argc, char** argv) {
    return dragsim::physicsMain(argc, argv);
}
