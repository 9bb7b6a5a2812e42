#include "file/FileProfileStore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "profile/ProfileCodec.h"
#include "host/Host.h"

namespace {

// A real profile is a few kilobytes; anything this big is not one of ours.
constexpr off_t kMaxProfileBytes = 4 * 1024 * 1024;

std::string errnoText(int e) {
    return std::strerror(e);
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// Creates the folder and its missing parents (private to the user).
bool makeFolders(const std::string& dir) {
    struct stat st;
    if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    std::string parent = folderOf(dir);
    if (parent != dir && !makeFolders(parent)) return false;
    return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

/// Makes a rename or a new file in `dir` durable.
bool syncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

/// Moves `path` to a new name that says it is damaged, never over an existing file.
/// Returns the new name, or "" when it could not be moved.
std::string moveAside(const std::string& path) {
    std::string dir = folderOf(path);
    std::string name = fileNameOf(path);
    std::string stem = name, ext;
    auto dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) {
        stem = name.substr(0, dot);
        ext = name.substr(dot);
    }
    std::string base = dir + "/" + stem + ".damaged-" + utcStamp();
    for (int n = 1; n < 1000; ++n) {
        std::string target = base + (n == 1 ? "" : "-" + std::to_string(n)) + ext;
        // A hard link fails if the name is taken, so an earlier damaged copy is never
        // replaced; where links are not supported, fall back to a checked rename.
        if (::link(path.c_str(), target.c_str()) == 0) {
            if (::unlink(path.c_str()) != 0) {
                ::unlink(target.c_str());
                return "";
            }
            syncFolder(dir);
            return target;
        }
        if (errno == EEXIST) continue;
        if (exists(target)) continue;
        if (::rename(path.c_str(), target.c_str()) == 0) {
            syncFolder(dir);
            return target;
        }
        return "";
    }
    return "";
}

/// Removes temporary files that a save of a process which no longer runs left behind.
void removeStaleTemporaries(const std::string& path) {
    std::string dir = folderOf(path);
    std::string prefix = fileNameOf(path) + ".tmp-";
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n.compare(0, prefix.size(), prefix) != 0 || n.size() == prefix.size() ||
            n.size() > prefix.size() + 10)
            continue;
        std::string digits = n.substr(prefix.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
        long pid = std::strtol(digits.c_str(), nullptr, 10);
        if (pid <= 0 || pid == long(::getpid())) continue;
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) ::unlink((dir + "/" + n).c_str());
    }
    ::closedir(d);
}

} // namespace

std::string FileProfileStore::defaultPath() {
    const char* over = std::getenv("DRAGRACE_PROFILE");
    if (over && *over) return over;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values of XDG_DATA_HOME are to be ignored.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/dragrace/profile.json";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/dragrace/profile.json";
    return "";
}

FileProfileStore::FileProfileStore(std::string path, host::Log* log) : path_(std::move(path)), log_(log) {
    load();
}

FileProfileStore::~FileProfileStore() {
    flush();
}

void FileProfileStore::report(const std::string& line) {
    std::string text = "PROFILE: " + line;
    if (log_)
        log_->write(text);
    else if (host::Host::exists())
        host::Host::current().log().write(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

void FileProfileStore::load() {
    if (path_.empty()) {
        saveDisabled_ = true;
        loadProblem_ = "No folder for the saved profile was found; this run's progress will not be kept.";
        report("no data folder (HOME is not set); the profile is kept in memory only");
        return;
    }
    removeStaleTemporaries(path_);

    std::string problem;
    int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return; // a fresh profile
        problem = "cannot be opened (" + errnoText(errno) + ")";
    } else {
        struct stat st;
        std::string text;
        if (::fstat(fd, &st) != 0)
            problem = "cannot be examined (" + errnoText(errno) + ")";
        else if (!S_ISREG(st.st_mode))
            problem = "is not a regular file";
        else if (st.st_size > kMaxProfileBytes)
            problem = "is too large to be a profile";
        else {
            char buf[8192];
            for (;;) {
                ssize_t n = ::read(fd, buf, sizeof buf);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) {
                    problem = "cannot be read (" + errnoText(errno) + ")";
                    break;
                }
                if (n == 0) break;
                text.append(buf, size_t(n));
                if (text.size() > size_t(kMaxProfileBytes)) {
                    problem = "is too large to be a profile";
                    break;
                }
            }
        }
        ::close(fd);
        if (problem.empty()) {
            host::MemoryProfileStore::Map values;
            std::string why;
            if (ProfileCodec::decode(text, values, why)) {
                memory_.replaceAll(std::move(values));
                return;
            }
            problem = "is damaged: " + why;
        }
    }

    damagedCopy_ = moveAside(path_);
    if (damagedCopy_.empty()) {
        // It could not be moved out of the way: then it must not be written over either.
        saveDisabled_ = true;
        report("the profile " + path_ + " " + problem +
               "; it could not be moved aside, so it is left untouched and this run's progress will not be "
               "saved");
        loadProblem_ = "The saved profile could not be read and was left untouched; this run's progress will "
                       "not be kept.";
    } else {
        report("the profile " + path_ + " " + problem + "; kept it as " + damagedCopy_ +
               " and started with an empty profile");
        loadProblem_ = "The saved profile was damaged and could not be read. It was kept as " +
                       fileNameOf(damagedCopy_) + " and a new profile was started.";
    }
}

void FileProfileStore::endFrame() {
    if (memory_.takeChanged()) {
        dirty_ = true;
        save();
    }
}

bool FileProfileStore::flush() {
    if (memory_.takeChanged()) dirty_ = true;
    return !dirty_ || save();
}

bool FileProfileStore::save() {
    if (saveDisabled_) return false;
    const std::string dir = folderOf(path_);
    const std::string tmp = path_ + ".tmp-" + std::to_string(long(::getpid()));
    auto fail = [&](const char* what, int err) {
        if (!saveFailing_)
            report(std::string("could not save ") + path_ + ": " + what + " (" + errnoText(err) +
                   "); will try again with the next change");
        saveFailing_ = true;
        return false;
    };

    if (!makeFolders(dir)) return fail("cannot create its folder", errno);
    const std::string text = ProfileCodec::encode(memory_.values());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("cannot create the temporary file", errno);
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("cannot write the temporary file", e);
    }
    if (::close(fd) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        return fail("cannot write the temporary file", e);
    }
    if (::rename(tmp.c_str(), path_.c_str()) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        return fail("cannot replace the old profile", e);
    }
    // Without this the rename itself may not survive a power loss.
    syncFolder(dir);
    ++saves_;
    dirty_ = false;
    if (saveFailing_) report("saved " + path_ + " again");
    saveFailing_ = false;
    return true;
}
