// The desktop game's command line: what developers and the scripts pass, and what is
// refused (the game then prints its usage and exits with status 2).
#include <gtest/gtest.h>

#include <vector>

#include "Options.h"

namespace {

struct Case {
    std::vector<const char*> args;
    bool ok;
    int frames;
    const char* screenshot;
    const char* screen;
    const char* playtest;
};

TEST(DesktopOptions, ReadsWhatScriptsPassAndRefusesTheRest) {
    const Case cases[] = {
        {{}, true, -1, "", "", ""}, // a player's start
        {{"--frames", "30"}, true, 30, "", "", ""},
        {{"--screen", "Showcase", "--frames", "90", "--screenshot", "a.png"},
         true,
         90,
         "a.png",
         "Showcase",
         ""},
        {{"--screenshot", "a.png"}, true, 60, "a.png", "", ""}, // 60 frames unless told
        {{"--playtest", "s.play"}, true, 1, "", "", "s.play"},  // one frame after a script
        {{"--playtest", "s.play", "--screenshot", "b.png"}, true, 1, "b.png", "", "s.play"},
        {{"--record-audio", "r.wav", "--telemetry", "t.csv"}, true, 60, "", "", ""}, // a second of sound
        {{"--playtest", "s.play", "--record-audio", "r.wav"}, true, 1, "", "", "s.play"},
        {{"--record-audio"}, false, -1, "", "", ""},
        {{"--frames", "nope"}, false, -1, "", "", ""},
        {{"--frames", "0"}, false, -1, "", "", ""},
        {{"--frames", "-3"}, false, -1, "", "", ""},
        {{"--frames", "12x"}, false, -1, "", "", ""},
        {{"--frames", "10000001"}, false, -1, "", "", ""},
        {{"--frames"}, false, -1, "", "", ""},     // a value missing
        {{"--screen", ""}, false, -1, "", "", ""}, // an empty value
        {{"--fullscreen"}, false, -1, "", "", ""}, // no such option
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"dragrace"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string line;
        for (const char* a : c.args) line += std::string(a) + " ";
        desktop::Options o;
        ASSERT_EQ(desktop::parseOptions(int(argv.size()), argv.data(), o), c.ok) << line;
        if (!c.ok) continue;
        EXPECT_EQ(o.frames, c.frames) << line;
        EXPECT_EQ(o.screenshot, c.screenshot) << line;
        EXPECT_EQ(o.screen, c.screen) << line;
        EXPECT_EQ(o.playtest, c.playtest) << line;
        EXPECT_EQ(o.developerRun(), c.frames > 0) << line;
    }
    desktop::Options help;
    const char* argv[] = {"dragrace", "-h"};
    EXPECT_TRUE(desktop::parseOptions(2, argv, help));
    EXPECT_TRUE(help.help);
}

} // namespace
