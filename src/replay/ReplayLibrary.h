// The replays the game keeps: the last 10 races and the personal best of each car over
// each distance (the ghost of a time trial), in the replays file beside the profile
// (host::TextStore), never in the profile's keys.
//
// File, version 1: {"format": "dragrace-replays", "version": 1, "recent": [...],
// "bests": [...]}, each element a replay object of replay/ReplayCodec. Read like the
// profile: a file that is damaged in any way is refused whole with a message, set aside
// (kept for the player) and the game goes on with none; nothing else changes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "profile/Json.h"
#include "race/RaceRecording.h"

namespace host {
class Host;
class TextStore;
} // namespace host

struct ReplayLibrary {
    static constexpr std::string_view kFormatName = "dragrace-replays";
    static constexpr int kVersion = 1;
    /// Races kept besides the bests.
    static constexpr std::size_t kRecent = 10;

    /// The last races, oldest first.
    std::vector<RaceRecording> recent;
    /// One per car template and distance.
    std::vector<RaceRecording> bests;

    /// What a best is measured by: the time slip's elapsed time where it has one, else
    /// the race's time, s. A red light never counts.
    static double Measure(const RaceRecording& r);

    /// Keeps a finished race among the recent ones, and as the best of its car and
    /// distance when it beats the one kept (or there is none). True for a new best.
    bool Add(const RaceRecording& race);
    /// The best run of a car template over a distance, or nullptr.
    const RaceRecording* BestFor(std::string_view car, double distance) const;

    std::string Encode() const;
    /// One replay as the file holds it: a line of JSON (what Encode joins).
    static std::string EncodeEntry(const RaceRecording& replay);
    /// The same of a replay already turned into JSON (ReplayCodec::toJson).
    static std::string EncodeEntry(const Json& replay);
    /// The file from its replays' lines (EncodeEntry), the recent ones oldest first.
    static std::string Assemble(const std::vector<std::string>& recent,
                                const std::vector<std::string>& bests);
    /// Reads a replays file; on a fault leaves `out` as it was and says why.
    static bool Decode(std::string_view text, ReplayLibrary& out, std::string& error);

    /// The replays in `store`: none when it is empty; a damaged file is set aside (logged
    /// to `h`) and none are returned.
    static ReplayLibrary Load(host::Host& h, host::TextStore& store);
    /// The replays in `text`, just read from `store`: a damaged file is set aside (logged
    /// to `h`, `text` then empty) and none are returned.
    static ReplayLibrary FromStored(host::Host& h, host::TextStore& store, std::string& text);
    void Save(host::TextStore& store) const;
};
