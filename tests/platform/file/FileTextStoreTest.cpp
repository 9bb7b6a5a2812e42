// The replays' file beside the profile: named after it, written whole off the game's
// thread and read back in the next run; a damaged one is moved aside and the next write
// starts afresh; a folder where the file should be is left alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "file/FileTextStore.h"

namespace fs = std::filesystem;

TEST(FileTextStore, KeepsTheReplaysBesideTheProfile) {
    std::string made = (fs::temp_directory_path() / "dragrace-replays-XXXXXX").string();
    ASSERT_NE(::mkdtemp(made.data()), nullptr);
    const fs::path dir = made;
    const std::string path = FileTextStore::besideProfile((dir / "profile.json").string());
    EXPECT_EQ(path, (dir / "profile.replays.json").string());
    EXPECT_EQ(FileTextStore::besideProfile("/dev/null"), "");
    {
        FileTextStore store(path);
        std::string text, problem;
        EXPECT_TRUE(store.read(text, problem));
        EXPECT_EQ(text, "");
        store.write("first");
        store.write("second");
    }
    {
        FileTextStore store(path);
        std::string text, problem;
        EXPECT_TRUE(store.read(text, problem));
        EXPECT_EQ(text, "second");
        EXPECT_NE(store.setAside().find("profile.replays.damaged-"), std::string::npos);
        EXPECT_FALSE(fs::exists(path));
        store.write("third");
    }
    std::ifstream in(path);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "third");
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2); // the file and its damaged copy, no temporaries left

    fs::create_directory(dir / "folder.replays.json");
    FileTextStore folder((dir / "folder.replays.json").string());
    std::string text, problem;
    EXPECT_FALSE(folder.read(text, problem));
    EXPECT_NE(problem.find("left alone"), std::string::npos);
    folder.write("nothing");
    folder.waitForWrites();
    EXPECT_TRUE(fs::is_directory(dir / "folder.replays.json"));
    fs::remove_all(dir);
}
