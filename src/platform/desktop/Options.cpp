/*
 * Turns the command line into an Options value and prints the list of switches. Arguments are read
 * left to right in one pass; the first bad one ends it with false, and the fields set before it
 * keep their new values. Frame counts that were not given are filled in only after the loop, so
 * the order of the switches does not matter.
 */
#include "Options.h"

#include <cstdlib>

namespace desktop {

void printUsage(std::FILE* to) {
    std::fprintf(
        to, "usage: dragrace [--frames N] [--screenshot FILE] [--screen NAME] [--playtest SCRIPT]\n"
            "                [--record-audio WAV] [--telemetry CSV] [--window WxH]\n"
            "  --frames N         run N frames of 1/60 s, print frame_ms_median/p99/max and draw_calls\n"
            "  --screenshot FILE  save the last frame as a PNG (after --frames N, 60 if not given)\n"
            "  --screen NAME      start on the named screen\n"
            "  --playtest SCRIPT  play a playtest script, then draw --frames N frames (1 if not given)\n"
            "  --record-audio WAV mix the sound of the run (1/60 s per frame) into a 48 kHz stereo WAV\n"
            "  --telemetry CSV    write frame,time_s,screen and each car's rpm,gear,kmh,throttle per frame\n"
            "  --window WxH       open the window at W by H pixels (1280x720 if not given)\n");
}

bool parseOptions(int argc, const char* const* argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps `i` onto the next argument, so the loop does not read the value as a switch. A
        // missing or empty value fails, but one that starts with a dash is taken as it stands.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return !out.empty();
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            // `*end` rejects trailing text such as "60x". The upper bound keeps the number within
            // an int for the cast below, and a number too big for long is clamped by strtol and
            // fails here too.
            if (*end != '\0' || n <= 0 || n > 10'000'000) return false;
            o.frames = static_cast<int>(n);
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--screen") {
            if (!value(o.screen)) return false;
        } else if (a == "--playtest") {
            if (!value(o.playtest)) return false;
        } else if (a == "--record-audio") {
            if (!value(o.record)) return false;
        } else if (a == "--telemetry") {
            if (!value(o.telemetry)) return false;
        } else if (a == "--window") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            char rest = 0;
            // The extra %c catches trailing text: "1280x720" converts two fields and passes,
            // "1280x720p" converts three and fails.
            if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &rest) != 2) return false;
            if (w < 320 || h < 240 || w > 8192 || h > 8192) return false;
            o.windowWidth = w;
            o.windowHeight = h;
        } else {
            return false;
        }
    }
    // Comes before the two defaults of 60, which then no longer see a negative count: --playtest
    // with --screenshot draws 1 frame, --screenshot alone 60.
    if (!o.playtest.empty() && o.frames < 0) o.frames = 1;
    if ((!o.record.empty() || !o.telemetry.empty()) && o.frames < 0) o.frames = 60;
    if (!o.screenshot.empty() && o.frames < 0) o.frames = 60;
    return true;
}

} // namespace desktop
