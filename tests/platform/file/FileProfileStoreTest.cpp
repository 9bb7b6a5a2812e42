#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "career/PlayerStats.h"
#include "profile/ProfileKeys.h"
#include "file/FileProfileStore.h"
#include "host/Host.h"
#include "host/Log.h"
#include "host/Random.h"

namespace fs = std::filesystem;

namespace {

class TempFolder {
public:
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "dragrace-profile-XXXXXX").string();
        char* made = ::mkdtemp(tmpl.data());
        EXPECT_NE(made, nullptr);
        path_ = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    const fs::path& path() const { return path_; }
    /// Names of the files in the folder, sorted.
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(path_)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    fs::path path_;
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

ino_t inodeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_ino;
}

bool sameValues(const host::MemoryProfileStore::Map& a, const host::MemoryProfileStore::Map& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [k, v] : a) {
        auto it = b.find(k);
        if (it == b.end() || it->second.type != v.type) return false;
        if (v.type == host::ProfileValue::Type::Int
                ? v.i != it->second.i
                : std::bit_cast<std::uint32_t>(v.f) != std::bit_cast<std::uint32_t>(it->second.f))
            return false;
    }
    return true;
}

} // namespace

TEST(FileProfileStore, SavedProfileReadsBackIdentical) {
    TempFolder dir;
    const std::string path = (dir / "sub" / "folder" / "profile.json").string(); // folders made on save
    host::Log log;
    host::MemoryProfileStore::Map saved;
    {
        FileProfileStore store(path, &log);
        EXPECT_EQ(store.loadProblem(), "");
        store.writeInt(ProfileKeys::money, 4000);
        store.writeInt(ProfileKeys::carNumber, -1);
        store.writeFloat(ProfileKeys::playerCarLevel, 2.9375f);
        store.writeFloat(ProfileKeys::playerTimeQuarterMile, 12.3456789f);
        store.writeFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.writeFloat("negZero", -0.0f);
        store.endFrame();
        EXPECT_EQ(store.saveCount(), 1);
        // Written after the last frame: the destructor saves it.
        store.writeInt(ProfileKeys::firstStart, 1);
        saved = store.memory().values();
    }
    FileProfileStore again(path, &log);
    EXPECT_EQ(again.loadProblem(), "");
    EXPECT_TRUE(sameValues(saved, again.memory().values()));
    EXPECT_EQ(again.readInt(ProfileKeys::firstStart), 1);
    // Types are kept: an int read as a float gives the default.
    EXPECT_EQ(again.readFloat(ProfileKeys::money, -7.0f), -7.0f);
    EXPECT_EQ(again.readInt(ProfileKeys::playerCarLevel, 9), 9);
    EXPECT_TRUE(log.lines().empty());
    // No temporary files are left behind.
    EXPECT_EQ(fs::directory_iterator(fs::path(path).parent_path())->path().filename(), "profile.json");
}

TEST(FileProfileStore, FramesWithoutChangesWriteNothing) {
    TempFolder dir;
    const fs::path path = dir / "profile.json";
    FileProfileStore store(path.string());
    store.endFrame();
    EXPECT_EQ(store.saveCount(), 0);
    EXPECT_FALSE(fs::exists(path)); // a fresh profile with nothing written makes no file

    store.writeInt(ProfileKeys::money, 100);
    store.writeFloat(ProfileKeys::playerCarLevel, 1.5f);
    store.endFrame();
    ASSERT_EQ(store.saveCount(), 1);
    const ino_t first = inodeOf(path);
    // The upgrade shop rewrites the same two floats every frame.
    for (int frame = 0; frame < 50; ++frame) {
        store.writeFloat(ProfileKeys::playerCarLevel, 1.5f);
        store.writeInt(ProfileKeys::money, 100);
        store.endFrame();
    }
    EXPECT_EQ(store.saveCount(), 1);
    EXPECT_EQ(inodeOf(path), first);

    // Several changes in one frame make one save.
    store.writeInt(ProfileKeys::money, 50);
    store.writeInt(ProfileKeys::money, 60);
    store.writeFloat(ProfileKeys::playerCarLevel, 1.53125f);
    store.endFrame();
    EXPECT_EQ(store.saveCount(), 2);
    EXPECT_NE(inodeOf(path), first);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.saveCount(), 2);
}

TEST(FileProfileStore, DamagedFileIsKeptReportedAndNeverOverwritten) {
    const std::string good = "{\n  \"format\": \"dragrace-profile\",\n  \"version\": 1,\n  \"ints\": {\n"
                             "    \"money\": 4000\n  },\n  \"floats\": {}\n}\n";
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"not JSON", "money=4000\n"},
        {"wrong types", R"({"format":"dragrace-profile","version":1,"ints":{"money":"lots"}})"},
        {"a float where an int belongs", R"({"format":"dragrace-profile","version":1,"ints":{"money":1.5}})"},
        {"newer version", R"({"format":"dragrace-profile","version":99,"ints":{"money":5}})"},
        {"empty", ""},
        {"binary", std::string("\x00\xff\xfe{", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const fs::path path = dir / "profile.json";
        writeFile(path, c.bytes);
        host::Log log;
        std::string damaged;
        {
            FileProfileStore store(path.string(), &log);
            EXPECT_NE(store.loadProblem(), "");
            EXPECT_TRUE(store.memory().values().empty());
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0].rfind("PROFILE: ", 0), 0u) << log.lines()[0];
            damaged = store.damagedCopy();
            ASSERT_FALSE(damaged.empty());
            EXPECT_NE(damaged.find("profile.damaged-"), std::string::npos) << damaged;
            EXPECT_EQ(damaged.substr(damaged.size() - 5), ".json");
            EXPECT_EQ(readFile(damaged), c.bytes);
            EXPECT_FALSE(fs::exists(path));
            store.writeInt(ProfileKeys::money, 4000);
            store.endFrame();
        }
        EXPECT_EQ(readFile(damaged), c.bytes); // still the player's old bytes
        FileProfileStore reopened(path.string(), &log);
        EXPECT_EQ(reopened.loadProblem(), "");
        EXPECT_EQ(reopened.readInt(ProfileKeys::money), 4000);
    }
}

TEST(FileProfileStore, SecondDamagedFileDoesNotClobberTheFirst) {
    TempFolder dir;
    const fs::path path = dir / "profile.json";
    host::Log log;
    writeFile(path, "first damage");
    std::string firstCopy, secondCopy;
    { firstCopy = FileProfileStore(path.string(), &log).damagedCopy(); }
    writeFile(path, "second damage");
    { secondCopy = FileProfileStore(path.string(), &log).damagedCopy(); }
    ASSERT_FALSE(firstCopy.empty());
    ASSERT_FALSE(secondCopy.empty());
    EXPECT_NE(firstCopy, secondCopy);
    EXPECT_EQ(readFile(firstCopy), "first damage");
    EXPECT_EQ(readFile(secondCopy), "second damage");
}

TEST(FileProfileStore, NotARegularFileIsMovedAside) {
    TempFolder dir;
    const fs::path path = dir / "profile.json";
    fs::create_directory(path);
    host::Log log;
    FileProfileStore store(path.string(), &log);
    EXPECT_NE(store.loadProblem(), "");
    store.writeInt(ProfileKeys::money, 1);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(fs::is_regular_file(path));
}

TEST(FileProfileStore, LeftoverTemporaryOfADeadProcessIsRemoved) {
    TempFolder dir;
    const fs::path path = dir / "profile.json";
    // A pid that cannot be running: fork a child and let it end.
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const fs::path stale = dir / ("profile.json.tmp-" + std::to_string(child));
    writeFile(stale, "half a sav");
    const fs::path other = dir / "profile.json.tmp-notapid";
    writeFile(other, "not ours");
    FileProfileStore store(path.string());
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(other));
}

TEST(FileProfileStore, DefaultPathFollowsTheEnvironment) {
    auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            ::setenv(name, v->c_str(), 1);
        else
            ::unsetenv(name);
    };
    auto profile = keep("DRAGRACE_PROFILE"), xdg = keep("XDG_DATA_HOME"), home = keep("HOME");

    ::setenv("DRAGRACE_PROFILE", "/tmp/x/p.json", 1);
    ::setenv("XDG_DATA_HOME", "/data", 1);
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(FileProfileStore::defaultPath(), "/tmp/x/p.json");
    ::unsetenv("DRAGRACE_PROFILE");
    EXPECT_EQ(FileProfileStore::defaultPath(), "/data/dragrace/profile.json");
    ::setenv("XDG_DATA_HOME", "relative/dir", 1);
    EXPECT_EQ(FileProfileStore::defaultPath(), "/home/u/.local/share/dragrace/profile.json");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(FileProfileStore::defaultPath(), "/home/u/.local/share/dragrace/profile.json");
    ::unsetenv("HOME");
    EXPECT_EQ(FileProfileStore::defaultPath(), "");

    restore("DRAGRACE_PROFILE", profile);
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

TEST(FileProfileStore, WithoutAFolderTheRunGoesOnInMemory) {
    host::Log log;
    FileProfileStore store("", &log);
    EXPECT_NE(store.loadProblem(), "");
    store.writeInt(ProfileKeys::money, 5);
    store.endFrame();
    EXPECT_EQ(store.readInt(ProfileKeys::money), 5);
    EXPECT_FALSE(store.flush());
}

// A child saves in a loop and is killed with SIGKILL at a random moment; whatever it
// leaves must load, and be one whole save (every value from the same frame).
TEST(FileProfileStore, KilledWhileSavingNeverLeavesABrokenFile) {
    TempFolder dir;
    const fs::path path = dir / "profile.json";
    host::Random random(2024);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int rounds = 0, loaded = 0;
    std::int32_t lastFrame = -1;
    while (rounds < 200 && std::chrono::steady_clock::now() < deadline) {
        ++rounds;
        // The kill is timed from the moment the child starts saving, not from the fork:
        // a loaded machine (or a sanitizer build) can take longer than the whole random
        // delay just to start the child.
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(started[0]);
            host::Log quiet;
            FileProfileStore store(path.string(), &quiet);
            if (!store.loadProblem().empty()) ::_exit(3);
            std::int32_t frame = store.readInt("frame", 0);
            const char go = 1;
            if (::write(started[1], &go, 1) != 1) ::_exit(4);
            const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (std::chrono::steady_clock::now() < stop) {
                ++frame;
                store.writeInt("frame", frame);
                // Enough keys that a save takes more than one write call's worth of time.
                for (int k = 0; k < 200; ++k) {
                    store.writeInt(ProfileKeys::perCar(ProfileKeys::engineLevel, k), frame + k);
                    store.writeFloat(ProfileKeys::perCar("time", k), float(frame) * 0.5f + float(k));
                }
                store.endFrame();
            }
            ::_exit(0);
        }
        ::close(started[1]);
        char go = 0;
        ssize_t got = ::read(started[0], &go, 1); // 0: the child ended before it began saving
        ::close(started[0]);
        if (got == 1) ::usleep(useconds_t(random.range(0, 30000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;

        host::Log log;
        FileProfileStore check(path.string(), &log);
        ASSERT_EQ(check.loadProblem(), "")
            << "round " << rounds << ": " << (log.lines().empty() ? "" : log.lines()[0]);
        if (!fs::exists(path)) continue; // killed before its first save
        ++loaded;
        std::int32_t frame = check.readInt("frame", -1);
        ASSERT_GE(frame, lastFrame) << "a save went back in time";
        lastFrame = frame;
        for (int k = 0; k < 200; ++k) {
            ASSERT_EQ(check.readInt(ProfileKeys::perCar(ProfileKeys::engineLevel, k), -1), frame + k);
            ASSERT_EQ(check.readFloat(ProfileKeys::perCar("time", k), -1.0f), float(frame) * 0.5f + float(k));
        }
    }
    EXPECT_GT(loaded, 5) << "too few rounds reached a save to mean anything";
    std::printf("%d rounds, %d left a saved profile\n", rounds, loaded);
    // Only the profile (and no pile of temporaries) remains: the check stores clean up.
    for (const std::string& f : dir.files())
        EXPECT_TRUE(f == "profile.json" || f.find(".tmp-") != std::string::npos) << f;
}

// The host ends every frame with the store's endFrame: values written by hooks reach
// the disk at the end of their frame, and quiet frames leave the file alone.
TEST(FileProfileStore, HostFramesSaveWhatTheirHooksChanged) {
    TempFolder dir;
    const fs::path path = dir / "profile.json";
    struct Writer : host::ComponentOf<Writer> {
        int frames = 0;
        void onFrame() override {
            ++frames;
            // Changes on the 1st and 3rd frame; the same value is written every frame.
            host().profile().writeInt(ProfileKeys::money, frames < 3 ? 100 : 200);
            host().profile().writeFloat(ProfileKeys::playerCarLevel, 1.5f);
        }
    };
    FileProfileStore store(path.string());
    host::Host h;
    h.setProfile(&store);
    h.registerScreen("S", [](host::Host& hh) { hh.createObject("W").addComponent<Writer>(); });
    h.loadScreen("S");
    h.tick(1.0 / 60.0);
    EXPECT_EQ(store.saveCount(), 1);
    EXPECT_NE(readFile(path).find("\"money\": 100"), std::string::npos);
    h.tick(1.0 / 60.0);
    EXPECT_EQ(store.saveCount(), 1);
    h.tick(1.0 / 60.0);
    EXPECT_EQ(store.saveCount(), 2);
    EXPECT_NE(readFile(path).find("\"money\": 200"), std::string::npos);
    for (int i = 0; i < 20; ++i) h.tick(1.0 / 60.0);
    EXPECT_EQ(store.saveCount(), 2);
    h.setProfile(nullptr);
}

// The first-start grant is paid once per profile, also across runs of the program.
TEST(FileProfileStore, FirstStartGrantOnceAcrossRestarts) {
    TempFolder dir;
    const std::string path = (dir / "profile.json").string();
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        FileProfileStore store(path);
        ASSERT_EQ(store.loadProblem(), "");
        host::Host h;
        h.setProfile(&store);
        h.registerScreen("Map", [](host::Host& hh) { hh.createObject("Stats").addComponent<PlayerStats>(); });
        h.loadScreen("Map");
        h.tick(1.0 / 60.0);
        EXPECT_EQ(store.readInt(ProfileKeys::money), 4000);
        EXPECT_EQ(store.readInt(ProfileKeys::firstStart), 1);
        h.setProfile(nullptr);
    }
}
