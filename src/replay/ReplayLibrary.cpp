/*
 * Keeps recent races and best runs in memory and turns them to and from the text of the replays
 * file. Add updates both lists; Encode makes a line of each replay and Assemble joins the lines,
 * while Decode parses such a text and has ReplayCodec check every replay in it. Load reads the
 * store and passes the text to FromStored, which falls back to an empty library when Decode
 * refuses it.
 */
#include "replay/ReplayLibrary.h"

#include "host/Host.h"
#include "profile/JsonReader.h"
#include "profile/JsonWriter.h"
#include "replay/ReplayCodec.h"

double ReplayLibrary::Measure(const RaceRecording& r) {
    return r.outcome.playerEt ? *r.outcome.playerEt : static_cast<double>(r.outcome.playerTime);
}

bool ReplayLibrary::Add(const RaceRecording& race) {
    if (!race.complete || race.player.car.empty()) return false;
    recent.push_back(race);
    // Erases from the front, so the oldest go first: with 11 held, end - 10 is begin + 1 and one
    // race is dropped. A longer list, which Decode accepts, is cut to 10 here as well.
    if (recent.size() > kRecent) recent.erase(recent.begin(), recent.end() - static_cast<long>(kRecent));
    // Tested after the push, so a red-light run still stays among the recent races.
    if (race.outcome.redLight) return false;
    for (RaceRecording& best : bests)
        if (best.player.car == race.player.car && best.distance == race.distance) {
            // On a tie the earlier run stays. A NaN time compares false, so it cannot replace a
            // best either.
            if (!(Measure(race) < Measure(best))) return false;
            best = race;
            return true;
        }
    bests.push_back(race);
    return true;
}

// The pointer leads into bests, so it is good only until that list next changes. Distances must
// match exactly.
const RaceRecording* ReplayLibrary::BestFor(std::string_view car, double distance) const {
    for (const RaceRecording& best : bests)
        if (best.player.car == car && best.distance == distance) return &best;
    return nullptr;
}

std::string ReplayLibrary::EncodeEntry(const RaceRecording& replay) {
    return EncodeEntry(ReplayCodec::toJson(replay));
}

std::string ReplayLibrary::EncodeEntry(const Json& replay) {
    return JsonWriter::write(replay);
}

// The lines go in as they are, so each must already be a complete JSON value. An empty list comes
// out as [].
std::string ReplayLibrary::Assemble(const std::vector<std::string>& recent,
                                    const std::vector<std::string>& bests) {
    // One replay a line: small, and a damaged line shows where.
    std::string out =
        "{\"format\": " + JsonWriter::quoted(kFormatName) + ", \"version\": " + std::to_string(kVersion);
    for (const auto& [name, list] :
         {std::pair<const char*, const std::vector<std::string>*>{"recent", &recent}, {"bests", &bests}}) {
        out += ",\n \"" + std::string(name) + "\": [";
        for (std::size_t i = 0; i < list->size(); ++i) {
            out += i ? ",\n  " : "\n  ";
            out += (*list)[i];
        }
        out += "]";
    }
    return out + "\n}\n";
}

std::string ReplayLibrary::Encode() const {
    std::vector<std::string> r, b;
    for (const RaceRecording& x : recent) r.push_back(EncodeEntry(x));
    for (const RaceRecording& x : bests) b.push_back(EncodeEntry(x));
    return Assemble(r, b);
}

bool ReplayLibrary::Decode(std::string_view text, ReplayLibrary& out, std::string& error) {
    Json root;
    if (!JsonReader::read(text, root, error)) return false;
    // The comma operator sets the message first, then false is what gets returned.
    if (!root.isObject()) return error = "not a replays file: the top level is not an object", false;
    const Json* format = root.find("format");
    if (!format || !format->isText() || format->text != kFormatName)
        return error = "not a replays file: \"format\" is not \"" + std::string(kFormatName) + "\"", false;
    const Json* version = root.find("version");
    if (!version || !version->isWhole()) return error = "\"version\" is not a whole number", false;
    // An unsigned value is compared as unsigned, so one too big for int64 still counts as newer
    // instead of turning negative. Past this test the version is at most 1, which leaves only zero
    // and below to refuse.
    if (version->isUnsigned() ? version->whole > std::uint64_t(kVersion) : version->integer > kVersion)
        return error = "written by a newer version of the game (version " + JsonWriter::write(*version) + ")",
               false;
    if (version->asInt64() < 1)
        return error = "\"version\" " + JsonWriter::write(*version) + " is not valid", false;
    // Filled aside and moved into out only at the end, so a fault in the last replay still leaves
    // out untouched.
    ReplayLibrary lib;
    for (const auto& [name, list] :
         {std::pair<const char*, std::vector<RaceRecording>*>{"recent", &lib.recent},
          {"bests", &lib.bests}}) {
        const Json* it = root.find(name);
        if (!it || !it->isArray()) return error = std::string("\"") + name + "\" is not a list", false;
        if (it->size() > 1000) return error = std::string("\"") + name + "\" holds too many replays", false;
        for (std::size_t i = 0; i < it->size(); ++i) {
            RaceRecording r;
            std::string why;
            if (!ReplayCodec::fromJson((*it)[i], r, why))
                return error = std::string("\"") + name + "\" replay " + std::to_string(i + 1) + ": " + why,
                       false;
            list->push_back(std::move(r));
        }
    }
    out = std::move(lib);
    return true;
}

ReplayLibrary ReplayLibrary::Load(host::Host& h, host::TextStore& store) {
    std::string text, problem;
    if (!store.read(text, problem)) {
        h.log().write("REPLAY: could not read the replays: " + problem + "; going on without them");
        return {};
    }
    return FromStored(h, store, text);
}

ReplayLibrary ReplayLibrary::FromStored(host::Host& h, host::TextStore& store, std::string& text) {
    ReplayLibrary lib;
    // Empty text means no replays yet, not damage: it returns before Decode, and nothing is set
    // aside.
    if (text.empty()) return lib;
    std::string error;
    if (!Decode(text, lib, error)) {
        const std::string where = store.setAside();
        h.log().write("REPLAY: the replays file is damaged (" + error + "); kept it as " + where +
                      " and started with none");
        // ReplayLibraryFile::Read remembers this text beside the library returned, so the two must
        // agree: no text, no replays.
        text.clear();
        return ReplayLibrary{};
    }
    return lib;
}

void ReplayLibrary::Save(host::TextStore& store) const {
    store.write(Encode());
}
