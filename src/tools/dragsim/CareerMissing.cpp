// Builds without the playtest runner (the browser's): --career cannot play the game.
#include <cstdio>

#include "Career.h"

namespace dragsim {

int careerMain(int, const char* const*) {
    std::fprintf(stderr, "dragsim: --career needs the playtest runner, which this build lacks\n");
    return 2;
}

} // namespace dragsim
