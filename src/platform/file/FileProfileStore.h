// The player profile on disk: one JSON file (see profile/ProfileCodec.h for the format)
// in the user's data folder, $XDG_DATA_HOME/dragrace/profile.json or
// ~/.local/share/dragrace/profile.json; DRAGRACE_PROFILE names another file (tests, tools).
//
// The in-memory map is the authority during the run, so reads and writes cost no I/O.
// endFrame() hands a snapshot of the values to a writer thread when the SaveSchedule
// says so (at most once a second while values change, at once after a screen change);
// flush() (pause, hide, exit, the destructor) writes what is left and waits for it.
// The writer encodes the snapshot, writes a temporary file in the same folder, fsyncs
// it, renames it over the profile and fsyncs the folder: after a crash or power loss
// at any moment the file is the old profile or the new one, whole.
//
// What the path may turn out to be:
// * a symbolic link: followed, and the target is saved (atomically, beside it);
// * /dev/null (or a link to it): "keep nothing", nothing is ever written or moved;
// * another device, a pipe, a socket or a folder: left alone, never opened for reading
//   or written; the run goes on in memory and loadProblem() names the path;
// * a file that cannot be read (no permission, an I/O error): left where it is; the run
//   goes on in memory and loadProblem() says why;
// * a file that reads but does not parse (or is far too large): never overwritten. It is
//   moved aside as "<name>.damaged-<UTC time>.json", the run starts with an empty profile.
// * a file whose current car is a number the game has no car for (edited by hand): the
//   run goes on with the dearest car it owns (or no car yet), says so in loadProblem(),
//   and keeps every other value.
//
// One copy of the game at a time: the store holds an advisory lock (flock) on
// "<profile>.lock" beside the profile for its whole life. A second store on the same
// profile loads it read-only, never writes, and says so (anotherCopyRunning()).
//
// A save that fails (disk full, a read-only folder) keeps the values in memory, shows
// in saveNotice() and is tried again with the next change; flush() returns false when
// the run ends with progress that is not on disk.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "host/Log.h"
#include "host/ProfileStore.h"
#include "host/SaveSchedule.h"

namespace atomicFile {
class AtomicWriter;
}

class FileProfileStore final : public host::ProfileStore {
public:
    /// Loads the profile at `path`. An empty path keeps the profile in memory only.
    /// Messages go to `log` (or, without one, to the running host's log if any).
    explicit FileProfileStore(std::string path, host::Log* log = nullptr);
    /// Flushes, stops the writer and releases the lock.
    ~FileProfileStore() override;
    FileProfileStore(const FileProfileStore&) = delete;
    FileProfileStore& operator=(const FileProfileStore&) = delete;

    /// DRAGRACE_PROFILE if set, else the file in the user's data folder; "" when
    /// neither that variable nor XDG_DATA_HOME nor HOME gives a place.
    static std::string defaultPath();

    /// What the second copy of the game on one profile is told.
    static constexpr const char* kAnotherCopyMessage =
        "Another copy of the game is using this save; progress here will not be kept.";

    std::int32_t readInt(std::string_view key, std::int32_t defaultValue = 0) const override {
        return memory_.readInt(key, defaultValue);
    }
    void writeInt(std::string_view key, std::int32_t value) override { memory_.writeInt(key, value); }
    float readFloat(std::string_view key, float defaultValue = 0.0f) const override {
        return memory_.readFloat(key, defaultValue);
    }
    void writeFloat(std::string_view key, float value) override { memory_.writeFloat(key, value); }
    std::uint64_t revision() const override { return memory_.revision(); }
    /// Hands the values to the writer when the schedule says so; takes up the writer's results.
    void endFrame(const host::ProfileFrame& frame) override;
    std::string loadProblem() const override { return loadProblem_; }
    std::string saveNotice() const override { return saveNotice_; }
    bool saveFailing() const override { return saveFailing_; }
    /// Replaces the values; the file follows as after any change (a read-only copy
    /// refuses: it never writes).
    std::string replaceProfile(host::ProfileValues values) override;
    std::string location() const override { return keepNothing_ ? std::string() : target_; }

    /// Writes everything unsaved now and waits until it is on disk. True when the file
    /// holds every value (and for /dev/null, which keeps nothing on purpose); false
    /// when progress of this run is not kept (a failed save, a read-only copy).
    bool flush();
    /// Waits until the writer has finished what it was given (tests, tools).
    void waitForWrites();

    /// The path as given.
    const std::string& path() const { return path_; }
    /// The file written: the path with its symbolic links followed.
    const std::string& target() const { return target_; }
    /// Where a damaged file was moved, or "" (set only when loadProblem() is not empty).
    const std::string& damagedCopy() const { return damagedCopy_; }
    /// True when another store (another copy of the game) holds this profile's lock:
    /// this one loaded the values and never writes.
    bool anotherCopyRunning() const { return anotherCopy_; }
    /// True when the path is /dev/null: nothing is kept, on purpose.
    bool keepsNothing() const { return keepNothing_; }
    const host::MemoryProfileStore& memory() const { return memory_; }
    /// Writes that reached the disk so far (tests count them).
    int saveCount() const;

    /// The schedule of writes (tests may change its interval).
    host::SaveSchedule schedule;

private:
    void load();
    /// A "carNumber" that names no car (a file edited by hand) gives way to a car the
    /// profile owns, or to no car yet, reported and told in loadProblem().
    void mendCarNumber(host::MemoryProfileStore::Map& values);
    void takeLock();
    /// Hands the values as they are now to the writer, tagged with `changeSeq_`.
    void submit();
    /// Takes up what the writer finished: counts, failures, notices.
    void collect();
    void report(const std::string& line);

    std::string path_;
    std::string target_;
    host::Log* log_ = nullptr;
    host::MemoryProfileStore memory_;
    std::string loadProblem_;
    std::string saveNotice_;
    std::string damagedCopy_;
    bool saveDisabled_ = false; ///< never write: see the header comment for when
    bool keepNothing_ = false;
    bool anotherCopy_ = false;
    int lockFd_ = -1;
    /// Counts the in-memory changes; a snapshot carries the count it was taken at.
    std::uint64_t changeSeq_ = 0;
    std::uint64_t submittedSeq_ = 0; ///< the newest snapshot handed to the writer
    std::uint64_t failedSeq_ = 0;    ///< the newest snapshot whose write failed
    bool saveFailing_ = false;       ///< the last write failed (logged once until one succeeds)
    std::unique_ptr<atomicFile::AtomicWriter> writer_;
};
