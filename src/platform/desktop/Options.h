// The desktop game's command line. Players start it without arguments; the options
// are for developers and scripts (screenshots, frame figures, playtests).
#pragma once

#include <cstdio>
#include <string>

namespace desktop {

struct Options {
    int frames = -1;        ///< run this many frames of 1/60 s, then quit; -1 plays until closed
    std::string screenshot; ///< PNG written from the last frame
    std::string screen;     ///< first screen instead of the game's own
    std::string playtest;   ///< script played before the frames are drawn
    std::string record;     ///< WAV the mixed sound is written to
    std::string telemetry;  ///< CSV of the cars, one row per frame
    int windowWidth = 1280; ///< pixels, the window's first size
    int windowHeight = 720; ///< pixels
    bool help = false;      ///< --help: print the usage and quit

    /// A developer run: a fixed number of frames of exactly 1/60 s each.
    bool developerRun() const { return frames > 0; }
};

/// Reads the command line into `out`; false on a bad argument. --playtest draws 1
/// frame, --record-audio, --telemetry and --screenshot 60, unless --frames says otherwise.
bool parseOptions(int argc, const char* const* argv, Options& out);
void printUsage(std::FILE* to);

} // namespace desktop
