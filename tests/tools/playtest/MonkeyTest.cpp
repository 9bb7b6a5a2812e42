// The monkey's checks: what must always hold of a profile, and a run that stops with
// the seed and the last taps when a tap breaks it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/Host.h"
#include "playtest/Monkey.h"

namespace {

// An empty string from checkProfile() means that the profile holds. The first call reads a store
// with nothing written, so absent keys must not count as broken.
TEST(MonkeyChecks, AFreshOrOrdinaryProfileHolds) {
    host::MemoryProfileStore p;
    EXPECT_EQ(playtest::checkProfile(p), "");
    // Several of these sit on the edge of what is allowed: money 0, car 17, engine level 6 and
    // wheel 9 pass, while -1, 18, 7 and 10 fail in the next test.
    p.writeInt("money", 0);
    p.writeInt("carNumber", 17);
    p.writeInt("engineLevel17", 6);
    p.writeInt("transGearsLevel17", 0);
    p.writeInt("carWheel17", 9);
    p.writeInt("carColor0", 5); // chosen before any car was placed
    p.writeInt("bossBeaten", 1);
    EXPECT_EQ(playtest::checkProfile(p), "");
}

TEST(MonkeyChecks, EachBrokenValueIsNamed) {
    // Car number 4 fails although it lies between accepted numbers, so a plain range check is not
    // enough.
    const std::pair<const char*, int> cases[] = {
        {"money", -1},     {"tokens", -5},      {"carNumber", 4},    {"carNumber", -1},
        {"carNumber", 18}, {"engineLevel3", 7}, {"gripLevel-1", -1}, {"transGearsLevel0", 3},
        {"carColor3", 6},  {"carWheel16", 10},  {"carRank", 0},      {"opponent2Beaten", 2},
    };
    // A fresh store for each pair leaves one value to blame, and the message must contain the
    // whole key, car number included.
    for (auto [key, value] : cases) {
        host::MemoryProfileStore p;
        p.writeInt(key, value);
        std::string v = playtest::checkProfile(p);
        EXPECT_NE(v.find(key), std::string::npos) << key << " " << value << ": " << v;
    }
}

TEST(MonkeyRun, StopsOnAViolationWithTheSeedAndTheLastTaps) {
    host::Host h;
    h.registerScreen("Map", [](host::Host& hh) {
        auto& o = hh.createUiObject("SpendTooMuch", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
        // The button is the only one on the screen, so the first tap that lands on it breaks the
        // profile.
        o.addComponent<host::Button>().onClick.push_back([&hh] { hh.profile().writeInt("money", -1); });
    });
    h.loadScreen("Map");
    std::ostringstream out, err;
    EXPECT_EQ(playtest::runMonkey(h, 42, 1.0, out, err), 1);
    EXPECT_NE(err.str().find("negative balance"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("seed 42"), std::string::npos);
    EXPECT_NE(err.str().find("Map: SpendTooMuch"), std::string::npos);
}

// Loading an unregistered screen must end the run with result 1 and a message naming the screen,
// just as a broken profile does.
TEST(MonkeyRun, ABrokenLinkBetweenScreensIsAFault) {
    host::Host h;
    h.registerScreen("Map", [](host::Host& hh) {
        auto& o = hh.createUiObject("GoNowhere", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
        o.addComponent<host::Button>().onClick.push_back([&hh] { hh.loadScreen("Nowhere"); });
    });
    h.loadScreen("Map");
    std::ostringstream out, err;
    EXPECT_EQ(playtest::runMonkey(h, 1, 1.0, out, err), 1);
    EXPECT_NE(err.str().find("no screen named 'Nowhere'"), std::string::npos) << err.str();
}

TEST(MonkeyRun, HoldsForTheWholeTimeWhenNothingBreaks) {
    host::Host h;
    int taps = 0;
    h.registerScreen("Map", [&taps](host::Host& hh) {
        auto& o = hh.createUiObject("Harmless", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
        o.addComponent<host::Button>().onClick.push_back([&taps] { ++taps; });
    });
    h.loadScreen("Map");
    std::ostringstream out, err;
    EXPECT_EQ(playtest::runMonkey(h, 3, 0.5, out, err), 0) << err.str();
    // Guards against a run that passes because it never pressed anything.
    EXPECT_GT(taps, 20);
    // The length is given in minutes: 0.5 is 30 seconds on the host's own clock.
    EXPECT_GE(h.time().time(), 30.0f);
}

TEST(MonkeyArguments, MinutesArePlainPositiveNumbers) {
    double m = 0;
    // The upper limit of 1440 minutes, one day, is itself allowed.
    for (const char* good : {"2", "0.5", "1440", "10."})
        EXPECT_TRUE(playtest::parseMonkeyMinutes(good, m)) << good;
    // Exponents, hex, "inf" and "nan" are forms that strtod accepts, so its success alone would
    // not be a sufficient test. A lone point has no digit, unlike "10.".
    for (const char* bad : {"", "0", "-1", "1e3", "inf", "nan", "2x", "1441", ".", "1.2.3", "0x10"})
        EXPECT_FALSE(playtest::parseMonkeyMinutes(bad, m)) << bad;
}

} // namespace
