// Files the desktop keeps beside the profile, written so that a crash or power loss at
// any moment leaves the old file or the new one, whole: a temporary file in the same
// folder, fsync, rename over the file, fsync of the folder. The writer thread does the
// writes off the game's thread, always the newest text handed to it. Shared by the
// profile (FileProfileStore) and the replays (FileTextStore), and the small path helpers
// both use.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace atomicFile {

std::string folderOf(const std::string& path);
std::string fileNameOf(const std::string& path);
/// Creates the folder and its missing parents (private to the user).
bool makeFolders(const std::string& dir);
/// Makes a rename or a new file in `dir` durable.
bool syncFolder(const std::string& dir);
bool writeAll(int fd, const std::string& text);
std::string utcStamp();
bool exists(const std::string& path);
/// Moves a damaged file aside as "<name>.damaged-<UTC time>.json"; returns where, or "".
std::string moveAside(const std::string& path);
/// The path with its symbolic links followed.
std::string followLinks(const std::string& path);

struct WriteResult {
    bool ok = false;
    const char* what = ""; ///< the step that failed
    int err = 0;
};
/// One atomic save of `text` to `target`.
WriteResult writeAtomically(const std::string& target, const std::string& text);

/// The writer thread: takes the newest text handed to it (older ones not yet begun are
/// dropped: the newest holds all they held) and writes it. The text is made on the
/// writer's thread, so encoding costs the game nothing.
class AtomicWriter {
public:
    explicit AtomicWriter(std::string file);
    ~AtomicWriter();
    AtomicWriter(const AtomicWriter&) = delete;
    AtomicWriter& operator=(const AtomicWriter&) = delete;

    void give(std::function<std::string()> text, std::uint64_t seq);
    void waitIdle();

    const std::string target;
    std::mutex m;
    std::condition_variable cv;
    std::function<std::string()> queued;
    std::uint64_t queuedSeq = 0;
    bool busy = false;
    bool stop = false;
    // Results, read by the game's thread under `m`.
    std::uint64_t doneSeq = 0;    ///< the newest text finished, written or not
    std::uint64_t writtenSeq = 0; ///< the newest text on disk
    WriteResult last{true, "", 0};
    int writes = 0;
    std::thread thread;

private:
    void run();
};

} // namespace atomicFile
