// The replays file as it was last read or written, so that keeping a race encodes and
// checks that race alone: the file's text, the replays it holds and each one's line.
// What a file holds depends on its text alone, so a store that gives the same text back
// holds the same replays; any other text (a first read, another store, a file changed
// outside the game) is read whole, under ReplayLibrary::Load's rules.
#pragma once

#include <string>
#include <vector>

#include "replay/ReplayLibrary.h"

namespace host {
class Host;
class TextStore;
} // namespace host

class ReplayLibraryFile {
public:
    /// The replays in `store`; a damaged file is set aside (logged to `h`) and none are
    /// returned, as ReplayLibrary::Load.
    const ReplayLibrary& Read(host::Host& h, host::TextStore& store);
    /// Keeps a finished race among the replays in `store` (ReplayLibrary::Add) and writes
    /// them; `newBest` says whether it became its car's best over its distance. A race
    /// that would not read back (a figure beyond what the file allows) is not kept, so the
    /// file stays readable: logged, nothing written, false returned.
    bool Keep(host::Host& h, host::TextStore& store, const RaceRecording& race, bool& newBest);

    /// The one each thread uses.
    static ReplayLibraryFile& shared();

private:
    void encodeLines();

    bool known_ = false; ///< text_ and library_ are a store's text and what it holds
    std::string text_;
    ReplayLibrary library_;
    bool linesKnown_ = false; ///< the lines below are library_'s, entry for entry
    std::vector<std::string> recentLines_, bestLines_;
};
