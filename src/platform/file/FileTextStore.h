// The replays on the desktop: one text file beside the profile ("profile.json" keeps its
// replays in "profile.replays.json"), read once and written whole, atomically and off the
// game's thread by the profile's own writer (AtomicFile). A file that is not a regular
// file is left alone (the run keeps its replays in memory); a damaged one is moved aside
// as "<name>.damaged-<UTC time>.json" when the game finds it so.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/TextStore.h"

namespace atomicFile {
class AtomicWriter;
}

class FileTextStore final : public host::TextStore {
public:
    /// Keeps the text in `path`; an empty path keeps it in memory only.
    explicit FileTextStore(std::string path);
    /// Waits until the last text is on disk.
    ~FileTextStore() override;
    FileTextStore(const FileTextStore&) = delete;
    FileTextStore& operator=(const FileTextStore&) = delete;

    /// Where a profile at `profilePath` keeps its replays: beside it, named after it.
    static std::string besideProfile(const std::string& profilePath);

    bool read(std::string& text, std::string& problem) override;
    void write(const std::string& text) override;
    std::string setAside() override;
    /// Waits until what was written is on disk (tests, the end of the run).
    void waitForWrites();

    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string memory_; ///< the text as last written or read: the authority in this run
    bool loaded_ = false;
    bool noFile_ = false; ///< the path is not a file we may write
    std::uint64_t seq_ = 0;
    std::unique_ptr<atomicFile::AtomicWriter> writer_;
};
