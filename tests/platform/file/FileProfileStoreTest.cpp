#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "career/PlayerStats.h"
#include "content/Game.h"
#include "data/CarTable.h"
#include "file/FileProfileStore.h"
#include "host/Host.h"
#include "host/Log.h"
#include "host/Random.h"
#include "profile/ProfileKeys.h"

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

/// Ends a store's frames as the host does, `step` seconds of real time apart (a second
/// by default, so every frame with a change is due to write), and waits for the writer.
struct Frames {
    double now = 0.0;
    void end(FileProfileStore& store, double step = 1.0, bool screenChanged = false) {
        now += step;
        host::ProfileFrame f;
        f.realSeconds = now;
        f.screenChanged = screenChanged;
        store.endFrame(f);
        store.waitForWrites();
    }
};

} // namespace

TEST(FileProfileStore, SavedProfileReadsBackIdentical) {
    TempFolder dir;
    const std::string path = (dir / "sub" / "folder" / "profile.json").string(); // folders made on save
    host::Log log;
    host::MemoryProfileStore::Map saved;
    Frames frames;
    {
        FileProfileStore store(path, &log);
        EXPECT_EQ(store.loadProblem(), "");
        store.writeInt(ProfileKeys::money, 4000);
        store.writeInt(ProfileKeys::carNumber, -1);
        store.writeFloat(ProfileKeys::playerCarLevel, 2.9375f);
        store.writeFloat(ProfileKeys::playerTimeQuarterMile, 12.3456789f);
        store.writeFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.writeFloat("negZero", -0.0f);
        frames.end(store);
        EXPECT_EQ(store.saveCount(), 1);
        // Written after the last frame: the destructor saves it.
        store.writeInt(ProfileKeys::firstStart, 1);
        saved = store.memory().values();
    }
    FileProfileStore again(path, &log);
    EXPECT_EQ(again.loadProblem(), "");
    EXPECT_TRUE(host::MemoryProfileStore::sameValues(saved, again.memory().values()));
    EXPECT_EQ(again.readInt(ProfileKeys::firstStart), 1);
    // Types are kept: an int read as a float gives the default.
    EXPECT_EQ(again.readFloat(ProfileKeys::money, -7.0f), -7.0f);
    EXPECT_EQ(again.readInt(ProfileKeys::playerCarLevel, 9), 9);
    EXPECT_TRUE(log.lines().empty());
    // No temporary files are left behind: the profile and its lock file.
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(fs::path(path).parent_path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"profile.json", "profile.json.lock"}));
}

TEST(FileProfileStore, FramesWithoutChangesWriteNothing) {
    TempFolder dir;
    const fs::path path = dir / "profile.json";
    FileProfileStore store(path.string());
    Frames frames;
    frames.end(store);
    EXPECT_EQ(store.saveCount(), 0);
    EXPECT_FALSE(fs::exists(path)); // a fresh profile with nothing written makes no file

    store.writeInt(ProfileKeys::money, 100);
    store.writeFloat(ProfileKeys::playerCarLevel, 1.5f);
    frames.end(store);
    ASSERT_EQ(store.saveCount(), 1);
    const ino_t first = inodeOf(path);
    // The upgrade shop rewrites the same two floats every frame.
    for (int frame = 0; frame < 50; ++frame) {
        store.writeFloat(ProfileKeys::playerCarLevel, 1.5f);
        store.writeInt(ProfileKeys::money, 100);
        frames.end(store);
    }
    EXPECT_EQ(store.saveCount(), 1);
    EXPECT_EQ(inodeOf(path), first);

    // Several changes in one frame make one save.
    store.writeInt(ProfileKeys::money, 50);
    store.writeInt(ProfileKeys::money, 60);
    store.writeFloat(ProfileKeys::playerCarLevel, 1.53125f);
    frames.end(store);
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
        Frames frames;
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
            frames.end(store);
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

// A path that is not a regular file is never moved, opened for reading or written:
// the run goes on in memory and the player is told, with the path named. (A pipe
// once hung the game at start: the alarm turns a hang into a failure.)
TEST(FileProfileStore, OddPathsAreLeftAloneAndNamed) {
    struct Case {
        const char* what;
        const char* kind;
        std::function<bool(const fs::path&)> make; ///< false: cannot be made here
    } cases[] = {
        {"a folder", "a folder", [](const fs::path& p) { return fs::create_directory(p); }},
        {"a named pipe", "a named pipe", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
        {"a device other than /dev/null", "a device",
         [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const fs::path path = dir / "profile.json";
        if (!c.make(path)) {
            std::printf("skipped %s: cannot be made here (%s)\n", c.what, std::strerror(errno));
            continue;
        }
        struct stat before {};
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);
        host::Log log;
        ::alarm(20);
        {
            FileProfileStore store(path.string(), &log);
            EXPECT_NE(store.loadProblem().find(path.string()), std::string::npos) << store.loadProblem();
            EXPECT_NE(store.loadProblem().find(c.kind), std::string::npos) << store.loadProblem();
            store.writeInt(ProfileKeys::money, 1);
            Frames frames;
            frames.end(store);
            EXPECT_EQ(store.saveCount(), 0);
            EXPECT_FALSE(store.flush()); // this run's progress is not kept
        }
        ::alarm(0);
        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_rdev, before.st_rdev);
        EXPECT_EQ(dir.files(), std::vector<std::string>{"profile.json"}); // no copy, lock or temporary
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines()[0].rfind("PROFILE: ", 0), 0u);
    }
}

// A profile reached through a symbolic link is saved to the link's target, atomically
// beside it; the link stays a link.
TEST(FileProfileStore, SymbolicLinkSavesToItsTarget) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links; ///< name -> what it points to
        bool targetExists;
    } cases[] = {
        {"a relative link", {{"profile.json", "real/profile.json"}}, true},
        {"an absolute link", {{"profile.json", "@/real/profile.json"}}, true},
        {"a chain of two links",
         {{"profile.json", "middle.json"}, {"middle.json", "real/profile.json"}},
         true},
        {"a link to a profile not made yet", {{"profile.json", "real/profile.json"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        fs::create_directory(dir / "real");
        const fs::path target = dir / "real" / "profile.json";
        if (c.targetExists)
            writeFile(target, R"({"format":"dragrace-profile","version":1,"ints":{"money":4000}})");
        for (const auto& [name, to] : c.links)
            fs::create_symlink(to[0] == '@' ? (dir.path().string() + to.substr(1)) : to, dir / name);
        const fs::path path = dir / "profile.json";
        {
            host::Log log;
            FileProfileStore store(path.string(), &log);
            EXPECT_EQ(store.loadProblem(), "");
            EXPECT_EQ(store.readInt(ProfileKeys::money), c.targetExists ? 4000 : 0);
            EXPECT_EQ(fs::path(store.target()), target);
            store.writeInt(ProfileKeys::money, 4500);
            EXPECT_TRUE(store.flush());
            EXPECT_TRUE(log.lines().empty());
        }
        EXPECT_TRUE(fs::is_symlink(path));
        EXPECT_NE(readFile(target).find("\"money\": 4500"), std::string::npos);
        EXPECT_TRUE(fs::exists(dir / "real" / "profile.json.lock"));
        FileProfileStore again(path.string());
        EXPECT_EQ(again.readInt(ProfileKeys::money), 4500);
    }
}

namespace {

/// Runs `body` in a child process with a private mount namespace, so what it mounts
/// (a tmpfs over /dev, a tiny disk) is seen by no other process. Returns the child's
/// exit status (its gtest failures make it 1), or -1 when no namespace can be made
/// here (not root): the test then skips.
int inPrivateMounts(const std::function<void()>& body) {
    std::fflush(stdout);
    pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0) ::_exit(77);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(77);
        body();
        std::fflush(stdout);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

// DRAGRACE_PROFILE=/dev/null means "keep nothing": the device is never moved, replaced
// or written, and nothing is made beside it. Played out on a /dev/null of a private
// tmpfs over /dev, so the machine's real one is out of reach.
TEST(FileProfileStore, DevNullKeepsNothingAndIsNeverTouched) {
    TempFolder dir;
    const int status = inPrivateMounts([&] {
        ASSERT_EQ(::mount("tmpfs", "/dev", "tmpfs", 0, "mode=0755"), 0) << std::strerror(errno);
        ASSERT_EQ(::mknod("/dev/null", S_IFCHR | 0666, makedev(1, 3)), 0) << std::strerror(errno);
        struct stat before {};
        ASSERT_EQ(::stat("/dev/null", &before), 0);
        fs::create_symlink("/dev/null", dir / "linked.json");
        for (const std::string& path : {std::string("/dev/null"), (dir / "linked.json").string()}) {
            SCOPED_TRACE(path);
            host::Log log;
            FileProfileStore store(path, &log);
            EXPECT_TRUE(store.keepsNothing());
            EXPECT_EQ(store.loadProblem(), "");
            store.writeInt(ProfileKeys::money, 4000);
            Frames frames;
            frames.end(store);
            EXPECT_EQ(store.saveCount(), 0);
            EXPECT_EQ(store.saveNotice(), "");
            EXPECT_TRUE(store.flush()); // nothing was to be kept
        }
        struct stat after {};
        ASSERT_EQ(::lstat("/dev/null", &after), 0);
        EXPECT_TRUE(S_ISCHR(after.st_mode));
        EXPECT_EQ(after.st_rdev, before.st_rdev);
        EXPECT_EQ(after.st_ino, before.st_ino);
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator("/dev")) names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"null"});
    });
    if (status < 0) GTEST_SKIP() << "no private mount namespace here (needs root): /dev/null is not tried";
    EXPECT_EQ(status, 0);
}

// A save that fails keeps the values in memory, says why on screen, leaves the last good
// file whole, and is tried again with the next change. On a tiny tmpfs in a private
// mount namespace: filled up (disk full), then made read-only.
TEST(FileProfileStore, FailedSaveIsShownAndTriedAgain) {
    TempFolder dir;
    const fs::path disk = dir / "disk";
    fs::create_directory(disk);
    const int status = inPrivateMounts([&] {
        ASSERT_EQ(::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k,mode=0700"), 0)
            << std::strerror(errno);
        const fs::path path = disk / "profile.json";
        host::Log log;
        FileProfileStore store(path.string(), &log);
        Frames frames;
        store.writeInt(ProfileKeys::money, 1000);
        frames.end(store);
        ASSERT_EQ(store.saveCount(), 1);

        // Disk full.
        {
            std::ofstream filler(disk / "filler", std::ios::binary);
            std::string block(4096, 'x');
            while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {}
        }
        store.writeInt(ProfileKeys::money, 2000);
        frames.end(store);
        EXPECT_EQ(store.saveNotice(), "Progress can't be saved: disk full");
        EXPECT_TRUE(store.saveFailing());
        EXPECT_EQ(store.readInt(ProfileKeys::money), 2000); // the game goes on with it
        EXPECT_NE(readFile(path).find("\"money\": 1000"), std::string::npos);
        EXPECT_FALSE(store.flush());
        fs::remove(disk / "filler");
        store.writeInt(ProfileKeys::money, 3000); // the next change tries again
        frames.end(store);
        EXPECT_EQ(store.saveNotice(), "");
        EXPECT_FALSE(store.saveFailing());
        EXPECT_NE(readFile(path).find("\"money\": 3000"), std::string::npos);

        // A read-only folder.
        ASSERT_EQ(::mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
        store.writeInt(ProfileKeys::money, 4000);
        frames.end(store);
        EXPECT_EQ(store.saveNotice(), "Progress can't be saved: read-only");
        EXPECT_FALSE(store.flush());
        EXPECT_NE(readFile(path).find("\"money\": 3000"), std::string::npos);
        // Said once in the log, not once per try.
        int said = 0;
        for (const std::string& line : log.lines()) said += line.find("could not save") != std::string::npos;
        EXPECT_EQ(said, 2) << "one line for each failing spell";
    });
    if (status < 0) GTEST_SKIP() << "no private mount namespace here (needs root): no small disk to fill";
    EXPECT_EQ(status, 0);
}

// A file the game may not read is left where it is, not taken for damaged: the run goes
// on in memory and the player is told why. As root, whom permissions do not stop, the
// store runs in a child that has become the unprivileged user "nobody".
TEST(FileProfileStore, UnreadableFileIsLeftWhereItIs) {
    TempFolder dir;
    const fs::path path = dir / "profile.json";
    const std::string saved = R"({"format":"dragrace-profile","version":1,"ints":{"money":4000}})";
    writeFile(path, saved);
    ::chmod(path.c_str(), 0);
    ::chmod(dir.path().c_str(), 0777); // the unprivileged child may make files in the folder
    auto check = [&] {
        host::Log log;
        FileProfileStore store(path.string(), &log);
        EXPECT_NE(store.loadProblem().find("cannot be read (Permission denied)"), std::string::npos)
            << store.loadProblem();
        EXPECT_NE(store.loadProblem().find(path.string()), std::string::npos);
        EXPECT_TRUE(store.damagedCopy().empty());
        store.writeInt(ProfileKeys::money, 1);
        EXPECT_FALSE(store.flush());
    };
    if (::geteuid() != 0) {
        check();
    } else {
        std::fflush(stdout);
        pid_t child = ::fork();
        if (child == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(77);
            check();
            std::fflush(stdout);
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
            GTEST_SKIP() << "cannot become an unprivileged user";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(readFile(path), saved); // where it was, as it was
    for (const std::string& f : dir.files()) EXPECT_EQ(f.find("damaged"), std::string::npos) << f;
}

// Two copies of the game on one profile: the second loads it read-only, says so and
// writes nothing, so the first one's progress survives, including what it saves later.
TEST(FileProfileStore, SecondCopyRunsReadOnlyAndTheFirstKeepsItsProgress) {
    TempFolder dir;
    const fs::path path = dir / "profile.json";
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    std::fflush(stdout);
    pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        FileProfileStore store(path.string());
        store.writeInt(ProfileKeys::money, 5000);
        Frames frames;
        frames.end(store);
        char c = 1;
        if (::write(ready[1], &c, 1) != 1 || ::read(go[0], &c, 1) != 1) ::_exit(3);
        store.writeInt(ProfileKeys::carNumber, 3); // bought a car while the other copy ran
        ::_exit(store.flush() ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    {
        host::Log log;
        FileProfileStore second(path.string(), &log);
        EXPECT_TRUE(second.anotherCopyRunning());
        EXPECT_EQ(second.loadProblem(), FileProfileStore::kAnotherCopyMessage);
        EXPECT_EQ(second.readInt(ProfileKeys::money), 5000); // the progress is there to see
        second.writeInt(ProfileKeys::money, 1);
        Frames frames;
        frames.end(second);
        EXPECT_EQ(second.saveCount(), 0);
        EXPECT_FALSE(second.flush());
    }
    ASSERT_EQ(::write(go[1], &c, 1), 1);
    int status = 0;
    ::waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    FileProfileStore after(path.string());
    EXPECT_FALSE(after.anotherCopyRunning());
    EXPECT_EQ(after.readInt(ProfileKeys::money), 5000);
    EXPECT_EQ(after.readInt(ProfileKeys::carNumber), 3);
    for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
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
    Frames frames;
    frames.end(store);
    EXPECT_EQ(store.readInt(ProfileKeys::money), 5);
    EXPECT_FALSE(store.flush());
}

// A child saves in a loop and is killed with SIGKILL at a random moment; whatever it
// leaves must load, and be one whole save (every value from the same frame). A longer
// run: DRAGRACE_KILL_ROUNDS=2000 (rounds, and as many tenths of a second at most).
TEST(FileProfileStore, KilledWhileSavingNeverLeavesABrokenFile) {
    TempFolder dir;
    const fs::path path = dir / "profile.json";
    host::Random random(2024);
    const char* wanted = std::getenv("DRAGRACE_KILL_ROUNDS");
    const int maxRounds = wanted && std::atoi(wanted) > 0 ? std::atoi(wanted) : 200;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(maxRounds == 200 ? 3000 : maxRounds * 100);
    int rounds = 0, loaded = 0;
    std::int32_t lastFrame = -1;
    // Until a first save exists the kill comes a little later each round: a loaded
    // machine (or a sanitizer build) can take longer than the random delay to save once,
    // and past the deadline the rounds go on until enough of them reached a save.
    std::uint32_t laterUs = 0;
    const auto lastChance = deadline + std::chrono::seconds(20);
    auto goOn = [&] {
        const auto now = std::chrono::steady_clock::now();
        return rounds < maxRounds && (now < deadline || (loaded <= 5 && now < lastChance));
    };
    while (goOn()) {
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
                // A second of real time per frame: every frame hands the writer a snapshot,
                // and the values go on changing while it writes.
                host::ProfileFrame end;
                end.realSeconds = double(frame);
                store.endFrame(end);
            }
            ::_exit(0);
        }
        ::close(started[1]);
        char go = 0;
        ssize_t got = ::read(started[0], &go, 1); // 0: the child ended before it began saving
        ::close(started[0]);
        if (got == 1) ::usleep(useconds_t(random.range(0, 30000)) + laterUs);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;

        host::Log log;
        FileProfileStore check(path.string(), &log);
        ASSERT_EQ(check.loadProblem(), "")
            << "round " << rounds << ": " << (log.lines().empty() ? "" : log.lines()[0]);
        if (!fs::exists(path)) { // killed before its first save
            laterUs = std::min<std::uint32_t>(laterUs + 10000, 500000);
            continue;
        }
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
        EXPECT_TRUE(f == "profile.json" || f == "profile.json.lock" || f.find(".tmp-") != std::string::npos)
            << f;
}

// The host ends every frame with the store's endFrame, on its real-time clock: a change
// is written at once when the last write is a second old, else when the second is up;
// the first frame of a screen writes at once; quiet frames leave the file alone.
TEST(FileProfileStore, HostFramesSaveOnTheSchedule) {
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
    auto frame = [&] {
        h.tick(1.0 / 60.0);
        store.waitForWrites();
    };
    frame(); // the screen's first frame
    EXPECT_EQ(store.saveCount(), 1);
    EXPECT_NE(readFile(path).find("\"money\": 100"), std::string::npos);
    frame();
    frame(); // 200, but the last write is not a second old
    for (int i = 3; i < 58; ++i) frame();
    EXPECT_EQ(store.saveCount(), 1);
    EXPECT_NE(readFile(path).find("\"money\": 100"), std::string::npos);
    for (int i = 58; i < 63; ++i) frame();
    EXPECT_EQ(store.saveCount(), 2);
    EXPECT_NE(readFile(path).find("\"money\": 200"), std::string::npos);
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_EQ(store.saveCount(), 2);
    // A change after seconds without one is written at once...
    h.invoke([&] { store.writeInt(ProfileKeys::tokens, 5); });
    frame();
    EXPECT_EQ(store.saveCount(), 3);
    // ...and a screen loaded right after it writes in its first frame all the same (the
    // new Writer starts at 100 again).
    h.loadScreen("S");
    frame();
    EXPECT_EQ(store.saveCount(), 4);
    EXPECT_NE(readFile(path).find("\"money\": 100"), std::string::npos);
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

// A file edited by hand to a car number the game has no car for: the run goes on with
// the dearest car the profile owns (or no car yet), says so once, keeps every other
// value, and the garage shows that car. Car numbers the game does have are left alone.
TEST(FileProfileStore, ACarNumberWithoutACarGivesWayToAnOwnedCar) {
    struct Case {
        const char* what;
        std::string owned; ///< purchase records as JSON members
        std::int32_t written, shown;
    } cases[] = {
        {"a number past the last car", R"("BMW_E30Bought": 1, "ChironBought": 1, "Nissan_R34Bought": 1)", 99,
         8},
        {"the number with no car", R"("Nissan_R32Bought": 1, "BMW_E30Bought": 0)", 4, 6},
        {"a negative number, nothing owned", "", -7, -1},
        {"a purchase record of 0 is no purchase", R"("ChironBought": 0)", 0, -1},
        {"a car of the game", R"("ChironBought": 1)", 3, 3},
        {"no car yet", R"("ChironBought": 1)", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const fs::path path = dir / "profile.json";
        const std::string bytes =
            R"({"format":"dragrace-profile","version":1,"ints":{"money":52000,"carNumber":)" +
            std::to_string(c.written) + R"(,"engineLevel99":4,"firstStart":1)" +
            (c.owned.empty() ? "" : "," + c.owned) + R"(},"floats":{"playerCarLevel":2.5}})";
        writeFile(path, bytes);
        host::Log log;
        FileProfileStore store(path.string(), &log);
        EXPECT_EQ(store.readInt(ProfileKeys::carNumber, -2), c.shown);
        EXPECT_EQ(store.readInt(ProfileKeys::money), 52000);
        EXPECT_EQ(store.readInt("engineLevel99"), 4);
        EXPECT_EQ(store.readFloat(ProfileKeys::playerCarLevel), 2.5f);
        EXPECT_EQ(store.memory().values().size(),
                  5u + (c.owned.empty() ? 0u : size_t(std::count(c.owned.begin(), c.owned.end(), ':'))));
        EXPECT_TRUE(store.damagedCopy().empty());
        EXPECT_EQ(readFile(path), bytes); // the file is not written for it
        if (c.written == c.shown) {
            EXPECT_EQ(store.loadProblem(), "");
            EXPECT_TRUE(log.lines().empty());
            continue;
        }
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].rfind("PROFILE: ", 0), 0u) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("car " + std::to_string(c.written)), std::string::npos)
            << log.lines()[0];
        EXPECT_NE(store.loadProblem().find("car " + std::to_string(c.written) + ","), std::string::npos)
            << store.loadProblem();
        // The game shows that car: the garage's placement loads its template.
        host::Host h;
        h.setProfile(&store);
        registerGame(h);
        h.loadScreen("Garage");
        for (int i = 0; i < 3; ++i) h.stepOnce();
        host::GameObject* player = h.findWithTag("Player");
        ASSERT_NE(player, nullptr);
        const CarRow* shown = CarTable::find(c.shown);
        ASSERT_NE(shown, nullptr);
        if (c.shown != -1) {
            EXPECT_EQ(player->name, shown->displayName);
        }
        EXPECT_NE(store.loadProblem().find(c.shown == -1 ? "no car yet" : std::string(shown->displayName)),
                  std::string::npos)
            << store.loadProblem();
        h.setProfile(nullptr);
    }
}
