// How the played game uses its profile file: the number of durable saves a whole race
// makes, and a tool run refused on a profile that another copy of the game holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/Game.h"
#include "file/FileProfileStore.h"
#include "host/Host.h"
#include "playtest/Playtest.h"

namespace fs = std::filesystem;

namespace {

struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "dragrace-use-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

/// Plays `script` with `runner`, expecting every line to hold (its output is in `out`).
void play(playtest::Runner& runner, const std::string& script, const std::ostringstream& out) {
    std::vector<playtest::Command> commands;
    std::vector<playtest::ScriptError> errors;
    EXPECT_TRUE(playtest::parseScript(script, commands, errors));
    EXPECT_EQ(runner.run(commands), 0) << out.str();
}

} // namespace

// The race writes the opponent's clock on every step after the player's finish; the
// file gets at most three writes for the whole race and its results: the finish, a
// second later while the clock still runs, and the results screen's first frame (two
// when the writer merges the first two). A casual and a story race, each won.
TEST(ProfileUse, AWholeRaceAndItsResultsMakeAtMostThreeDurableSaves) {
    struct Case {
        const char* what;
        const char* race; ///< the script from the map to the results
    } cases[] = {
        {"casual 1/4 mile, Easy", "tap GoToCasualRaceEasy\nexpect-screen CasualRace\ndrive perfect\n"},
        {"story event 1", "tap GoToStoryE1\nexpect-screen StoryRace\ndrive rpm 5200\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const std::string path = (dir.path / "profile.json").string();
        FileProfileStore store(path);
        host::Host h;
        h.random().reseed(1);
        h.setProfile(&store);
        registerGame(h);
        std::ostringstream out, err;
        playtest::Runner runner(h, out, err, nullptr);
        runner.start(firstScreen());
        // The first-start grant and the car, as in casual_quarter_easy_win.play: a winning
        // car. The map is opened again with it, as the player would find it.
        play(runner,
             "set-int carNumber 3\nset-float playerCarLevel 1\nset-float playerCarLevelFloored 1\n"
             "set-int engineLevel3 6\nset-int transmissionLevel3 6\nset-int differentialLevel3 6\n"
             "set-int gripLevel3 6\nset-int bodyLevel3 6\nload Map\nwait 0.5\n"
             "tap SetRaceDistanceQuarterMile\nwait 2\n",
             out);
        ASSERT_TRUE(store.flush());
        const int before = store.saveCount();

        play(runner,
             std::string(c.race) +
                 "wait-screen RaceResults 90\nexpect-text Player Winner\nwait 3\ntap ReturnToMap\n"
                 "expect-screen Map\nwait 2\n",
             out);
        store.waitForWrites();
        const int saves = store.saveCount() - before;
        std::printf("%s, the race and its results: %d durable saves\n", c.what, saves);
        EXPECT_GE(saves, 1);
        EXPECT_LE(saves, 3);
        // And the file holds the race's outcome: the reward.
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("\"money\": " + std::to_string(store.readInt("money"))), std::string::npos)
            << text.str();
        EXPECT_GT(store.readInt("money"), 4000);
        h.setProfile(nullptr);
    }
}

// A tool run on a profile that the game (or another run) is using refuses to start:
// exit status 2 and the reason, and the other copy's file is left as it was.
TEST(ProfileUse, PlaytestRefusesAProfileInUse) {
    TempFolder dir;
    const std::string path = (dir.path / "profile.json").string();
    const std::string script = (dir.path / "s.play").string();
    std::ofstream(script) << "set-int money 1\n";
    FileProfileStore game(path);
    game.writeInt("money", 5000);
    ASSERT_TRUE(game.flush());
    for (const char* mode : {"script", "monkey"}) {
        SCOPED_TRACE(mode);
        std::ostringstream out, err;
        const std::vector<std::string> args =
            std::string(mode) == "script" ? std::vector<std::string>{"--profile", path, script}
                                          : std::vector<std::string>{"--profile", path, "--monkey", "1"};
        EXPECT_EQ(playtest::playtestMain(args, out, err), 2);
        EXPECT_NE(err.str().find(FileProfileStore::kAnotherCopyMessage), std::string::npos) << err.str();
    }
    EXPECT_EQ(game.readInt("money"), 5000);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"money\": 5000"), std::string::npos);
}
