#include "file/FileProfileStore.h"

#include "file/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "data/CarTable.h"
#include "data/SaveRules.h"
#include "host/Host.h"
#include "profile/ProfileCodec.h"
#include "profile/ProfileKeys.h"

namespace {

using namespace atomicFile;

// A real profile is a few kilobytes; anything this big is not one of ours.
constexpr off_t kMaxProfileBytes = off_t{4} * 1024 * 1024;

std::string errnoText(int e) {
    return std::strerror(e);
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

bool isNullDevice(const struct stat& st) {
    struct stat null;
    return S_ISCHR(st.st_mode) && ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) &&
           st.st_rdev == null.st_rdev;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

/// What the player reads when a save fails, by the error behind it (short: one line
/// of the banner).
std::string saveFailureNotice(int err) {
    switch (err) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return "Progress can't be saved: disk full";
    case EROFS:
        return "Progress can't be saved: read-only";
    case EACCES:
    case EPERM:
        return "Progress can't be saved: no access";
    case ENOENT:
    case ENOTDIR:
        return "Progress can't be saved: no folder";
    default:
        return "Progress can't be saved: " + errnoText(err);
    }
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
    writer_.reset();
    if (lockFd_ >= 0) ::close(lockFd_); // releases the lock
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

void FileProfileStore::takeLock() {
    // The lock file lives beside the profile, so it needs the folder (made private, as saves do).
    const std::string lockPath = target_ + ".lock";
    if (!makeFolders(folderOf(target_))) return; // saves will fail and say so
    // Read-only is enough for flock, and keeps the lock from holding the file system busy.
    lockFd_ = ::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ < 0) {
        report("cannot create the lock file " + lockPath + " (" + errnoText(errno) +
               "); a second copy of the game would not be noticed");
        return;
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return;
    const int e = errno;
    ::close(lockFd_);
    lockFd_ = -1;
    if (e == EWOULDBLOCK) {
        anotherCopy_ = true;
        saveDisabled_ = true;
        loadProblem_ = kAnotherCopyMessage;
        report("the profile " + target_ + " is in use by another copy of the game; this one keeps nothing");
    } else {
        report("cannot lock " + lockPath + " (" + errnoText(e) +
               "); a second copy of the game would not be noticed");
    }
}

void FileProfileStore::load() {
    if (path_.empty()) {
        saveDisabled_ = true;
        loadProblem_ = "No folder for the saved profile was found; this run's progress will not be kept.";
        report("no data folder (HOME is not set); the profile is kept in memory only");
        return;
    }
    // Left as it is, in memory only: the player's file is neither read further nor written.
    auto leaveAlone = [this](const std::string& problem) {
        saveDisabled_ = true;
        const std::string named =
            target_.empty() || target_ == path_ ? path_ : path_ + " (a link to " + target_ + ")";
        report("the profile " + named + " " + problem +
               "; it is left as it is and the profile is kept in memory only");
        loadProblem_ = "The save file " + named + " " + problem +
                       ". It was left as it is; this run's progress will not be kept.";
    };
    target_ = followLinks(path_);
    if (target_.empty()) return leaveAlone("is a loop of symbolic links or one that cannot be read");

    struct stat st;
    if (::lstat(target_.c_str(), &st) != 0) {
        if (errno != ENOENT) return leaveAlone("cannot be examined (" + errnoText(errno) + ")");
        takeLock(); // a fresh profile
        removeStaleTemporaries(target_);
        return;
    }
    if (isNullDevice(st)) {
        keepNothing_ = true;
        saveDisabled_ = true;
        report("the profile is " + path_ + ": this run's progress is kept in memory only");
        return;
    }
    // Not opened at all: a pipe would block, and a device may act on being opened.
    if (!S_ISREG(st.st_mode))
        return leaveAlone(std::string("is not a regular file (it is ") + kindOf(st.st_mode) + ")");

    takeLock();
    if (!anotherCopy_) removeStaleTemporaries(target_);

    std::string problem;
    // Non-blocking, in case the file was swapped for a pipe since the look above.
    int fd = ::open(target_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return; // removed meanwhile: a fresh profile
        return leaveAlone("cannot be read (" + errnoText(errno) + ")");
    }
    std::string text;
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return leaveAlone("is not a regular file");
    }
    if (opened.st_size > kMaxProfileBytes) {
        problem = "is too large to be a profile";
    } else {
        char buf[8192];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                const int e = errno;
                ::close(fd);
                return leaveAlone("cannot be read (" + errnoText(e) + ")");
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
            mendCarNumber(values);
            memory_.replaceAll(std::move(values));
            return;
        }
        problem = "is damaged: " + why;
    }

    // The copy that holds the save moves a damaged file aside; a second copy leaves it to that one.
    if (anotherCopy_) {
        report("the profile " + target_ + " " + problem +
               "; another copy of the game holds it, so it is left alone");
        return;
    }
    damagedCopy_ = moveAside(target_);
    if (damagedCopy_.empty()) {
        // It could not be moved out of the way: then it must not be written over either.
        saveDisabled_ = true;
        report("the profile " + target_ + " " + problem +
               "; it could not be moved aside, so it is left untouched and this run's progress will not be "
               "saved");
        loadProblem_ = "The saved profile could not be read and was left untouched; this run's progress will "
                       "not be kept.";
    } else {
        report("the profile " + target_ + " " + problem + "; kept it as " + damagedCopy_ +
               " and started with an empty profile");
        loadProblem_ = "The saved profile was damaged and could not be read. It was kept as " +
                       fileNameOf(damagedCopy_) + " and a new profile was started.";
    }
}

void FileProfileStore::mendCarNumber(host::MemoryProfileStore::Map& values) {
    const std::optional<std::int32_t> shown = SaveRules::carInPlaceOf(values);
    if (!shown) return;
    host::ProfileValue& number = values.find(ProfileKeys::carNumber)->second;
    const std::int32_t was = number.i;
    number.i = *shown;
    // Only in memory: the file changes with the next save, and every other value stays.
    const CarRow* car = CarTable::find(*shown);
    const std::string name = *shown == -1 || !car ? std::string() : std::string(car->displayName);
    report("the profile " + target_ + " names car " + std::to_string(was) +
           ", which the game does not have; " +
           (name.empty() ? "it owns no car, so it goes on with no car yet"
                         : "it goes on with the " + name + ", the dearest car it owns") +
           ", and keeps every other value");
    loadProblem_ = "The save named car " + std::to_string(was) + ", which the game does not have: " +
                   (name.empty() ? "you have no car yet." : "your " + name + " is the current car.");
}

void FileProfileStore::submit() {
    if (!writer_) writer_ = std::make_unique<atomicFile::AtomicWriter>(target_);
    // Encoded on the writer's thread, from a snapshot of the values as they are now.
    writer_->give([values = memory_.values()] { return ProfileCodec::encode(values); }, changeSeq_);
    submittedSeq_ = changeSeq_;
}

void FileProfileStore::collect() {
    if (!writer_) return;
    std::uint64_t done = 0;
    atomicFile::WriteResult last;
    {
        std::lock_guard<std::mutex> lock(writer_->m);
        done = writer_->doneSeq;
        last = writer_->last;
    }
    if (done == 0) return;
    if (!last.ok) {
        if (done > failedSeq_ && !saveFailing_)
            report("could not save " + target_ + ": " + last.what + " (" + errnoText(last.err) +
                   "); will try again with the next change");
        failedSeq_ = done;
        saveFailing_ = true;
        saveNotice_ = saveFailureNotice(last.err);
    } else if (saveFailing_) {
        report("saved " + target_ + " again");
        saveFailing_ = false;
        saveNotice_.clear();
    }
}

void FileProfileStore::endFrame(const host::ProfileFrame& frame) {
    collect();
    if (memory_.takeChanged()) ++changeSeq_;
    if (saveDisabled_) return;
    // Changes the writer has not been given yet; after a failed write, a screen change
    // tries again too.
    const bool waiting = changeSeq_ > submittedSeq_ || (saveFailing_ && frame.screenChanged);
    if (schedule.due(frame, waiting)) {
        submit();
        schedule.wrote(frame);
    }
}

std::string FileProfileStore::replaceProfile(host::ProfileValues values) {
    if (anotherCopy_) return kAnotherCopyMessage;
    return memory_.replaceProfile(std::move(values));
}

bool FileProfileStore::flush() {
    if (memory_.takeChanged()) ++changeSeq_;
    if (keepNothing_) return true;
    if (saveDisabled_) return changeSeq_ == 0;
    std::uint64_t written = 0;
    if (writer_) {
        writer_->waitIdle();
        std::lock_guard<std::mutex> lock(writer_->m);
        written = writer_->writtenSeq;
    }
    if (written < changeSeq_) {
        submit();
        writer_->waitIdle();
    }
    collect();
    if (!writer_) return true;
    std::lock_guard<std::mutex> lock(writer_->m);
    return writer_->writtenSeq >= changeSeq_;
}

void FileProfileStore::waitForWrites() {
    if (writer_) writer_->waitIdle();
    collect();
}

int FileProfileStore::saveCount() const {
    if (!writer_) return 0;
    std::lock_guard<std::mutex> lock(writer_->m);
    return writer_->writes;
}
