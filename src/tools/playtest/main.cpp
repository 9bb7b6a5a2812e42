// playtest: see Playtest.h.
#include <iostream>
#include <string>
#include <vector>

#include "playtest/Playtest.h"

int main(int argc, char** argv) {
    // Starting at argv + 1 leaves out the program name; playtestMain's result becomes the exit
    // status.
    std::vector<std::string> args(argv + 1, argv + argc);
    return playtest::playtestMain(args, std::cout, std::cerr);
}
