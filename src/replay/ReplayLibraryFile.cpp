/*
 * Holds the file's text, its decoded replays and their encoded lines between calls. Keep first
 * calls Read to match them to the store, then puts the race into the library and the lines alike,
 * and writes the text assembled from those lines.
 */
#include "replay/ReplayLibraryFile.h"

#include "host/Host.h"
#include "replay/ReplayCodec.h"

// The reference is to library_ itself, so a later Read or Keep changes what it shows.
const ReplayLibrary& ReplayLibraryFile::Read(host::Host& h, host::TextStore& store) {
    std::string text, problem;
    if (!store.read(text, problem)) {
        h.log().write("REPLAY: could not read the replays: " + problem + "; going on without them");
        known_ = linesKnown_ = false;
        library_ = ReplayLibrary{};
        return library_;
    }
    // Equal text is not enough: after a failed read text_ still holds the old text while library_
    // is empty, and known_ tells that apart.
    if (known_ && text == text_) return library_;
    library_ = ReplayLibrary::FromStored(h, store, text);
    text_ = std::move(text);
    known_ = true;
    linesKnown_ = false;
    return library_;
}

void ReplayLibraryFile::encodeLines() {
    recentLines_.clear();
    bestLines_.clear();
    for (const RaceRecording& r : library_.recent) recentLines_.push_back(ReplayLibrary::EncodeEntry(r));
    for (const RaceRecording& r : library_.bests) bestLines_.push_back(ReplayLibrary::EncodeEntry(r));
    linesKnown_ = true;
}

bool ReplayLibraryFile::Keep(host::Host& h, host::TextStore& store, const RaceRecording& race,
                             bool& newBest) {
    newBest = false;
    Read(h, store);
    if (!race.complete || race.player.car.empty()) return false;
    // The race as the file will give it back (its text reads back to these values, as
    // the tests show): what is kept is what a later read finds.
    const Json value = ReplayCodec::toJson(race);
    RaceRecording stored;
    std::string why;
    if (!ReplayCodec::fromJson(value, stored, why)) {
        h.log().write("REPLAY: the race just run cannot be kept (" + why + ")");
        return false;
    }
    std::string line = ReplayLibrary::EncodeEntry(value);
    if (!linesKnown_) encodeLines();
    // Looked up before Add, which may append a best; the list's size stands for none yet.
    std::size_t bestAt = library_.bests.size();
    for (std::size_t i = 0; i < library_.bests.size(); ++i)
        if (library_.bests[i].player.car == stored.player.car &&
            library_.bests[i].distance == stored.distance)
            bestAt = i;
    const bool best = newBest = library_.Add(stored);
    recentLines_.push_back(line);
    // Follows the trimming in Add: with 10 kept, the new line makes 11 while the library is back
    // at 10, so the first line goes.
    if (recentLines_.size() > library_.recent.size())
        recentLines_.erase(recentLines_.begin(),
                           recentLines_.end() - static_cast<long>(library_.recent.size()));
    if (best && bestAt < bestLines_.size())
        bestLines_[bestAt] = std::move(line);
    else if (best)
        bestLines_.push_back(std::move(line));
    if (recentLines_.size() != library_.recent.size() || bestLines_.size() != library_.bests.size())
        encodeLines(); // not the change Add makes: write every replay again
    // Remembering exactly what is written lets the next Read skip decoding if the store gives it
    // back unchanged.
    text_ = ReplayLibrary::Assemble(recentLines_, bestLines_);
    store.write(text_);
    return true;
}

ReplayLibraryFile& ReplayLibraryFile::shared() {
    // Each thread has its own copy, which ends with the thread, so the reference must not outlive
    // it.
    static thread_local ReplayLibraryFile file;
    return file;
}
