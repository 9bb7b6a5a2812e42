// The player profile on disk: one JSON file (see profile/ProfileCodec.h for the format)
// in the user's data folder, $XDG_DATA_HOME/dragrace/profile.json or
// ~/.local/share/dragrace/profile.json; DRAGRACE_PROFILE names another file (tests, tools).
//
// The in-memory map is the authority during the run, so reads and writes cost no I/O.
// endFrame() saves once at the end of a frame in which a value actually changed, and
// the destructor saves what is left. A save writes a temporary file in the same folder,
// fsyncs it, renames it over the profile and fsyncs the folder: after a crash or power
// loss at any moment the file is the old profile or the new one, whole.
//
// A file that cannot be read or parsed is never overwritten. It is moved aside as
// "<name>.damaged-<UTC time>.json", the run starts with an empty profile, the log gets
// a "PROFILE: ..." line and loadProblem() tells the menus what happened.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/Log.h"
#include "host/ProfileStore.h"

class FileProfileStore final : public host::ProfileStore {
public:
    /// Loads the profile at `path`. An empty path keeps the profile in memory only.
    /// Messages go to `log` (or, without one, to the running host's log if any).
    explicit FileProfileStore(std::string path, host::Log* log = nullptr);
    ~FileProfileStore() override;
    FileProfileStore(const FileProfileStore&) = delete;
    FileProfileStore& operator=(const FileProfileStore&) = delete;

    /// DRAGRACE_PROFILE if set, else the file in the user's data folder; "" when
    /// neither that variable nor XDG_DATA_HOME nor HOME gives a place.
    static std::string defaultPath();

    std::int32_t readInt(std::string_view key, std::int32_t defaultValue = 0) const override {
        return memory_.readInt(key, defaultValue);
    }
    void writeInt(std::string_view key, std::int32_t value) override { memory_.writeInt(key, value); }
    float readFloat(std::string_view key, float defaultValue = 0.0f) const override {
        return memory_.readFloat(key, defaultValue);
    }
    void writeFloat(std::string_view key, float value) override { memory_.writeFloat(key, value); }
    /// Saves when a value changed since the last save.
    void endFrame() override;
    std::string loadProblem() const override { return loadProblem_; }

    /// Saves now if anything is unsaved; true when the file holds every value.
    bool flush();
    const std::string& path() const { return path_; }
    /// Where a damaged file was moved, or "" (set only when loadProblem() is not empty).
    const std::string& damagedCopy() const { return damagedCopy_; }
    const host::MemoryProfileStore& memory() const { return memory_; }
    /// Saves made so far (tests check that quiet frames write nothing).
    int saveCount() const { return saves_; }

private:
    void load();
    bool save();
    void report(const std::string& line);

    std::string path_;
    host::Log* log_ = nullptr;
    host::MemoryProfileStore memory_;
    std::string loadProblem_;
    std::string damagedCopy_;
    bool dirty_ = false;        ///< values changed since the last good save
    bool saveDisabled_ = false; ///< a damaged file could not be moved aside: never write over it
    bool saveFailing_ = false;  ///< the last save failed (logged once until one succeeds)
    int saves_ = 0;
};
