#include "file/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace atomicFile {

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

/// `path` with its symbolic links followed to the file they end at (which need not
/// exist yet). Returns "" for a loop of links or one that cannot be read.
std::string followLinks(const std::string& path) {
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        char buf[PATH_MAX];
        ssize_t n = ::readlink(p.c_str(), buf, sizeof buf - 1);
        if (n <= 0) return "";
        std::string to(buf, size_t(n));
        p = to[0] == '/' ? to : folderOf(p) + "/" + to;
    }
    return "";
}

WriteResult writeAtomically(const std::string& target, const std::string& text) {
    const std::string dir = folderOf(target);
    const std::string tmp = target + ".tmp-" + std::to_string(long(::getpid()));
    if (!makeFolders(dir)) return {false, "cannot create its folder", errno};
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return {false, "cannot create the temporary file", errno};
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return {false, "cannot write the temporary file", e};
    }
    if (::close(fd) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        return {false, "cannot write the temporary file", e};
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        return {false, "cannot replace the old file", e};
    }
    // Without this the rename itself may not survive a power loss.
    syncFolder(dir);
    return {true, "", 0};
}

AtomicWriter::AtomicWriter(std::string file) : target(std::move(file)) {
    thread = std::thread([this] { run(); });
}

AtomicWriter::~AtomicWriter() {
    {
        std::lock_guard<std::mutex> lock(m);
        stop = true;
    }
    cv.notify_all();
    thread.join();
}

void AtomicWriter::give(std::function<std::string()> text, std::uint64_t seq) {
    {
        std::lock_guard<std::mutex> lock(m);
        queued = std::move(text);
        queuedSeq = seq;
    }
    cv.notify_all();
}

void AtomicWriter::waitIdle() {
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [this] { return !busy && !queued; });
}

void AtomicWriter::run() {
    std::unique_lock<std::mutex> lock(m);
    for (;;) {
        cv.wait(lock, [this] { return stop || queued; });
        if (!queued) return; // asked to stop, and nothing left to write
        std::function<std::string()> make = std::move(queued);
        queued = nullptr;
        const std::uint64_t seq = queuedSeq;
        busy = true;
        lock.unlock();
        const WriteResult r = writeAtomically(target, make());
        lock.lock();
        busy = false;
        doneSeq = seq;
        last = r;
        if (r.ok) {
            writtenSeq = seq;
            ++writes;
        }
        cv.notify_all();
    }
}

} // namespace atomicFile
