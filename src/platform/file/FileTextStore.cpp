/*
 * Keeps one text in memory and mirrors it to a file. The first read() loads the file unless a
 * write() came before it; from then on memory answers. Each write() replaces the memory copy, then
 * hands the text to a writer made on first use. A path found unusable while reading sets noFile_,
 * and later writes stay in memory.
 */
#include "file/FileTextStore.h"

#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "file/AtomicFile.h"

namespace {
// The replays are a few kilobytes each; anything this big is not one of ours.
constexpr off_t kMaxBytes = 16 * 1024 * 1024;
} // namespace

FileTextStore::FileTextStore(std::string path) : path_(std::move(path)) {}

FileTextStore::~FileTextStore() {
    waitForWrites();
}

std::string FileTextStore::besideProfile(const std::string& profilePath) {
    if (profilePath.empty() || profilePath == "/dev/null") return "";
    const std::string name = atomicFile::fileNameOf(profilePath);
    const auto dot = name.find_last_of('.');
    // A dot at the very start is no extension: "a.b.json" gives the stem "a.b", ".save" stays
    // whole.
    const std::string stem = dot != std::string::npos && dot > 0 ? name.substr(0, dot) : name;
    return atomicFile::folderOf(profilePath) + "/" + stem + ".replays.json";
}

bool FileTextStore::read(std::string& text, std::string& problem) {
    if (loaded_ || path_.empty()) {
        text = memory_;
        return true;
    }
    loaded_ = true;
    struct stat st;
    if (::stat(path_.c_str(), &st) != 0) {
        text.clear(); // none yet
        return true;
    }
    if (!S_ISREG(st.st_mode) || st.st_size > kMaxBytes) {
        noFile_ = true;
        problem = path_ + " is not a replays file (not a regular file, or far too large); left alone";
        return false;
    }
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    if (!in && !in.eof()) {
        noFile_ = true;
        problem = "cannot read " + path_;
        return false;
    }
    memory_ = all.str();
    text = memory_;
    return true;
}

void FileTextStore::write(const std::string& text) {
    memory_ = text;
    // A later read() must return this text, not the older file.
    loaded_ = true;
    if (path_.empty() || noFile_) return;
    if (!writer_) writer_ = std::make_unique<atomicFile::AtomicWriter>(atomicFile::followLinks(path_));
    // The lambda holds its own copy, so the caller's string may change or go before the write
    // happens.
    writer_->give([text] { return text; }, ++seq_);
}

std::string FileTextStore::setAside() {
    memory_.clear();
    if (path_.empty() || noFile_) return "memory";
    // A write still under way could otherwise put the file back after the move.
    waitForWrites();
    const std::string where = atomicFile::moveAside(atomicFile::followLinks(path_));
    return where.empty() ? path_ + " (it could not be moved; it will be replaced)" : where;
}

void FileTextStore::waitForWrites() {
    if (writer_) writer_->waitIdle();
}
