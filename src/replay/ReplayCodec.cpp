/*
 * Turns a race recording into JSON text and back. Writing builds one JSON tree and prints it;
 * reading parses the text, then checks every field it takes against a range before the recording
 * is handed over. All readers of one recording share a single error string, and an empty string
 * means all is well so far, so the first fault stops the reads after it. Input steps are stored
 * relative to the race's start step, and a time trial carries the run it raced as a nested
 * recording.
 */
#include "replay/ReplayCodec.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "host/DecimalText.h"
#include "profile/JsonReader.h"
#include "profile/JsonWriter.h"
#include "profile/ProfileCodec.h"

namespace ReplayCodec {

namespace {

// The perfect flag tells apart the two rows that share PressShiftUp; for the other kinds it is
// false.
struct InputCode {
    RaceInput::Kind kind;
    bool perfect;
    const char* text;
};
// One row per event kind: what the file calls it.
constexpr InputCode kInputCodes[] = {
    {RaceInput::Kind::PressGas, false, "G+"},         {RaceInput::Kind::ReleaseGas, false, "G-"},
    {RaceInput::Kind::PressShiftUp, false, "U+"},     {RaceInput::Kind::PressShiftUp, true, "U*"},
    {RaceInput::Kind::ReleaseShiftUp, false, "U-"},   {RaceInput::Kind::PressShiftDown, false, "D+"},
    {RaceInput::Kind::ReleaseShiftDown, false, "D-"},
};

constexpr double kMaxDistance = 100000.0; // m
// Bounds the result's step count, and through it the step of every input.
constexpr std::int64_t kMaxSteps = 100'000'000;

// The keys must stay the same as those readSample asks for, since a missing one makes the whole
// file unreadable.
Json sampleJson(const CarSample& s) {
    return Json::object({{"distance", s.distance},
                         {"speed", s.speed},
                         {"rpm", s.rpm},
                         {"kmh", s.kmh},
                         {"gear", s.gear},
                         {"throttle", s.throttle}});
}

// The levels are written by position, without names, in the order of kTuningSlots. Reordering that
// table would change what the levels in existing files mean.
Json racerJson(const RacerRecord& r) {
    Json levels = Json::array();
    for (const TuningSlot& slot : kTuningSlots) levels.push(r.levels.*slot.level);
    return Json::object({{"car", r.car},
                         {"carNumber", r.carNumber},
                         {"levels", std::move(levels)},
                         {"paint", r.paint},
                         {"rims", r.rims}});
}

/// A float as the JSON number whose shortest text reads back to it (0.02f is 0.02).
double shortFloat(float f) {
    // A plain cast would carry the float's binary error into the file: 0.02f widens to
    // 0.01999999955. Parsing its short text gives the double nearest to 0.02 instead.
    double d = 0.0;
    host::parseDecimal(ProfileCodec::floatToJson(f), d);
    return d;
}

// An empty value is written as null, not left out, because maybe() takes null for empty but faults
// on a missing key.
Json optionalJson(const std::optional<double>& v) {
    return v ? Json(*v) : Json();
}

// The seed travels as text because many JSON tools hold numbers as doubles, which are exact only
// up to 2^53. The width is fixed because the reader takes exactly 16 digits.
std::string hex16(std::uint64_t v) {
    return host::hexText(v, 16);
}

/// Reads fields of one object, remembering the first fault with the path to it.
class Reader {
public:
    // Keeps references to the object and the error string, so both must outlive the reader. A
    // value that is not an object is a fault at once, and every later read is then skipped.
    Reader(const Json& object, std::string path, std::string& error)
        : object_(object), path_(std::move(path)), error_(error) {
        if (!object_.isObject()) fault(path_.empty() ? "the top level is not an object" : "not an object");
    }
    // The state lives in the shared string, not in the reader, so a fault found in a nested object
    // also stops its parent.
    bool ok() const { return error_.empty(); }

    // Gives null for a missing field and also after any earlier fault. Callers can therefore read
    // field after field and check once at the end.
    const Json* field(const char* name) {
        if (!ok()) return nullptr;
        const Json* v = object_.find(name);
        if (!v) fault(std::string("\"") + name + "\" is missing");
        return v;
    }
    // Both bounds are inclusive, and `out` keeps its value on a fault. `hi` must not be negative,
    // because it is cast to unsigned for the comparison below.
    template <class Int> void integer(const char* name, Int& out, std::int64_t lo, std::int64_t hi) {
        const Json* v = field(name);
        if (!v) return;
        // An unsigned value is compared with `hi` as it stands first, so one too large for a
        // signed 64-bit integer is refused before asInt64 is asked for it.
        if (!v->isWhole() || (v->isUnsigned() && v->whole > std::uint64_t(hi)) || v->asInt64() < lo ||
            v->asInt64() > hi) {
            fault(std::string("\"") + name + "\" is not a whole number from " + std::to_string(lo) + " to " +
                  std::to_string(hi));
            return;
        }
        out = static_cast<Int>(v->asInt64());
    }
    // With `aboveLo` the lower bound itself is refused: a distance of 0 is a fault, while a
    // throttle of 0 passes.
    void number(const char* name, double& out, double lo, double hi, bool aboveLo = false) {
        const Json* v = field(name);
        if (!v) return;
        // Anything but a number becomes NaN, so the one isfinite test below refuses wrong types
        // and non-finite values alike.
        const double d = v->isNumber() ? v->asDouble() : std::numeric_limits<double>::quiet_NaN();
        if (!std::isfinite(d) || d < lo || d > hi || (aboveLo && !(d > lo))) {
            fault(std::string("\"") + name + "\" is not a number " + (aboveLo ? "above " : "from ") +
                  host::fixedText(lo, 6) + " to " + host::fixedText(hi, 6)); // std::to_string's %f
            return;
        }
        out = d;
    }
    // The range is checked on the double, before narrowing. The second test matters if a caller's
    // bound exceeds the float range, about 3.4e38, where narrowing could give infinity.
    void single(const char* name, float& out, double lo, double hi, bool aboveLo = false) {
        double d = 0.0;
        number(name, d, lo, hi, aboveLo);
        if (!ok()) return;
        out = static_cast<float>(d);
        if (!std::isfinite(out)) fault(std::string("\"") + name + "\" is beyond a float");
    }
    /// A number or null.
    void maybe(const char* name, std::optional<double>& out) {
        // The key must be there even when its value is null; only an explicit null empties `out`.
        const Json* v = field(name);
        if (!v) return;
        if (v->isNull()) return out.reset();
        double d = 0.0;
        number(name, d, -1e9, 1e9);
        if (ok()) out = d;
    }
    void boolean(const char* name, bool& out) {
        const Json* v = field(name);
        if (!v) return;
        if (!v->isBoolean()) return fault(std::string("\"") + name + "\" is not true or false");
        out = v->boolean;
    }
    void text(const char* name, std::string& out) {
        const Json* v = field(name);
        if (!v) return;
        if (!v->isText()) return fault(std::string("\"") + name + "\" is not a text");
        out = v->text;
    }
    /// The first fault wins; it names the object it was found in.
    void fault(const std::string& why) {
        if (ok()) error_ = path_.empty() ? why : path_ + ": " + why;
    }
    // The path for an object nested in this one. At the top, where the path is empty, "player"
    // gives just the quoted name; inside "result" it gives "result".player.
    std::string sub(const char* name) const {
        return path_.empty() ? std::string("\"") + name + "\"" : path_ + "." + name;
    }

private:
    const Json& object_;
    std::string path_;
    std::string& error_;
};

// Spelled out as ASCII ranges, so the answer does not depend on the locale, and accented letters,
// dots and slashes are refused.
bool templateNameOk(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

// Reads the named racer out of `parent`. Only the opponent's object holds a tolerance, so the
// player is read with a null pointer and the key is not asked for.
void readRacer(const Json& parent, const char* name, RacerRecord& out, std::string& error, int* tolerance) {
    // This reader has an empty path and serves to fetch the field and to build the path the second
    // reader puts in its messages.
    Reader top(parent, "", error);
    const Json* v = top.field(name);
    if (!v) return;
    Reader r(*v, top.sub(name), error);
    r.text("car", out.car);
    if (r.ok() && !templateNameOk(out.car))
        r.fault("\"car\" is not a template name (1 to 64 letters, digits, _)");
    r.integer("carNumber", out.carNumber, -1, 1000);
    if (const Json* levels = r.field("levels")) {
        // The count must match the table exactly, since a shorter or longer list could not be
        // matched to slots by position.
        if (!levels->isArray() || levels->size() != kTuningSlots.size()) {
            r.fault("\"levels\" is not a list of 7 levels");
        } else {
            // Each slot has its own highest level. The loop ends at the first bad one; levels
            // already stored do no harm, as the caller drops the whole recording after a fault.
            for (std::size_t i = 0; i < kTuningSlots.size() && r.ok(); ++i) {
                const Json& l = (*levels)[i];
                const std::int32_t hi = kTuningSlots[i].highest();
                if (!l.isWhole() || l.asInt64() < 0 || l.asInt64() > hi)
                    r.fault("\"levels\" " + std::to_string(i + 1) + " is not a level from 0 to " +
                            std::to_string(hi));
                else
                    out.levels.*kTuningSlots[i].level = static_cast<std::int32_t>(l.asInt64());
            }
        }
    }
    r.integer("paint", out.paint, 0, 5);
    r.integer("rims", out.rims, 0, 9);
    if (tolerance) r.integer("tolerance", *tolerance, -100000, 100000);
}

// Takes the parent's reader, not its JSON, so that messages name the full path, such as
// "result".player.
void readSample(Reader& parent, const char* name, CarSample& out, std::string& error) {
    const Json* v = parent.field(name);
    if (!v) return;
    Reader r(*v, parent.sub(name), error);
    r.number("distance", out.distance, 0.0, 1e12);
    r.number("speed", out.speed, 0.0, 1e9);
    // The full 32-bit range as bounds: any reading is accepted, but a number the cast would cut
    // off is refused.
    r.integer("rpm", out.rpm, std::numeric_limits<std::int32_t>::min(),
              std::numeric_limits<std::int32_t>::max());
    r.integer("kmh", out.kmh, std::numeric_limits<std::int32_t>::min(),
              std::numeric_limits<std::int32_t>::max());
    r.integer("gear", out.gear, 0, 1000);
    r.number("throttle", out.throttle, 0.0, 1.0);
}

} // namespace

Json toJson(const RaceRecording& r) {
    Json inputs = Json::array();
    // Each event is matched to its row by kind, and by the perfect flag for upshifts alone, so a
    // flag set on another kind cannot keep it from matching. Steps are written relative to the
    // start: step 1250 of a race begun at 1200 becomes 50.
    for (const RaceInput& in : r.inputs)
        for (const InputCode& code : kInputCodes)
            if (code.kind == in.kind &&
                code.perfect == (in.kind == RaceInput::Kind::PressShiftUp && in.perfect)) {
                // A gas press alone carries its moment in seconds as a third element, and the
                // reader insists on it.
                if (in.kind == RaceInput::Kind::PressGas)
                    inputs.push(Json::array({in.step - r.startStep, code.text, in.time}));
                else
                    inputs.push(Json::array({in.step - r.startStep, code.text}));
                break;
            }
    Json opponent = racerJson(r.opponent);
    // The recording holds the tolerance beside the opponent, but the file keeps it inside the
    // opponent's object, where readRacer looks for it.
    opponent["tolerance"] = r.opponentTolerance;
    const RaceOutcome& o = r.outcome;
    Json slip = Json::object({{"playerEt", optionalJson(o.playerEt)},
                              {"playerTrap", optionalJson(o.playerTrap)},
                              {"opponentEt", optionalJson(o.opponentEt)},
                              {"opponentTrap", optionalJson(o.opponentTrap)},
                              {"playerReaction", optionalJson(o.playerReaction)},
                              {"opponentReaction", optionalJson(o.opponentReaction)},
                              {"margin", optionalJson(o.margin)},
                              {"redLight", o.redLight}});
    Json result = Json::object({{"steps", o.steps},
                                {"playerTime", shortFloat(o.playerTime)},
                                {"opponentTime", shortFloat(o.opponentTime)},
                                {"winner", o.playerWon ? "player" : "opponent"},
                                {"time100", shortFloat(o.time100)},
                                {"opponentTime100", shortFloat(o.opponentTime100)},
                                {"perfectShifts", o.perfectShifts},
                                {"player", sampleJson(o.player)},
                                {"opponent", sampleJson(o.opponent)},
                                {"slip", std::move(slip)}});
    Json j = Json::object({{"format", kFormatName},
                           {"version", kVersion},
                           {"kind", r.kind},
                           {"difficulty", r.difficulty},
                           {"storyEvent", r.storyEvent},
                           {"storyTier", r.storyTier},
                           {"distance", r.distance},
                           {"fixedStep", shortFloat(r.fixedStep)},
                           {"startStep", r.startStep},
                           {"startClock", shortFloat(r.startClock)},
                           {"setUpInStep", r.setUpInStep},
                           {"seed", hex16(r.seed)},
                           {"player", racerJson(r.player)},
                           {"opponent", std::move(opponent)},
                           {"proStart", r.proStart},
                           {"opponentReaction", r.opponentReaction},
                           {"inputs", std::move(inputs)},
                           {"result", std::move(result)}});
    if (r.ghost) {
        // One level deep: a ghost is only its player's car.
        RaceRecording ghost = *r.ghost;
        // Cleared on a copy, since the shared run is const. This ends the recursion after one
        // level, and the reader would not look at a deeper ghost anyway.
        ghost.ghost.reset();
        j["ghost"] = toJson(ghost);
    }
    return j;
}

std::string encode(const RaceRecording& replay) {
    // One top-level field a line, each value compact: small, and it still diffs well.
    const Json j = toJson(replay);
    std::string out = "{\n";
    for (std::size_t i = 0; i < j.size(); ++i) {
        // The separator goes before each field but the first, so no comma trails the last one,
        // which JSON forbids.
        out += i ? ",\n " : " ";
        JsonWriter::quoted(j.keys[i], out);
        out += ": ";
        JsonWriter::write(j.items[i], out);
    }
    return out + "\n}\n";
}

namespace {
// Declared ahead because fromJson, which stands outside the unnamed namespace, calls it before its
// definition.
bool readReplay(const Json& value, RaceRecording& out, std::string& error, bool ghostAllowed);
}

bool fromJson(const Json& value, RaceRecording& out, std::string& error) {
    return readReplay(value, out, error, true);
}

namespace {
// Fills a local recording and moves it to `out` only when everything passed, so a failed read
// leaves `out` untouched. The order of reading matters: the inputs need the start step and the
// result's step count, and the ghost needs the kind.
bool readReplay(const Json& value, RaceRecording& out, std::string& error, bool ghostAllowed) {
    // A message left from an earlier call would count as a fault and make every read below do
    // nothing.
    error.clear();
    RaceRecording r;
    Reader top(value, "", error);
    const Json* format = top.field("format");
    if (format && (!format->isText() || format->text != kFormatName))
        top.fault("not a replay: \"format\" is not \"" + std::string(kFormatName) + "\"");
    // Checked ahead of the other fields, so a file from a newer version is reported as that and
    // not as some missing or odd field.
    const Json* version = top.ok() ? top.field("version") : nullptr;
    if (version) {
        if (!version->isWhole())
            top.fault("\"version\" is not a whole number");
        else if (version->isUnsigned() ? version->whole > std::uint64_t(kVersion)
                                       : version->integer > kVersion)
            top.fault("written by a newer version of the game (replay version " +
                      JsonWriter::write(*version) + ")");
        else if (version->asInt64() < 1)
            top.fault("\"version\" " + JsonWriter::write(*version) + " is not valid");
    }
    top.text("kind", r.kind);
    if (top.ok() && r.kind != RaceRecording::kCasual && r.kind != RaceRecording::kStory &&
        r.kind != RaceRecording::kTimeTrial)
        top.fault("\"kind\" is not \"casual\", \"story\" or \"timeTrial\"");
    top.integer("difficulty", r.difficulty, 0, 3);
    top.integer("storyEvent", r.storyEvent, 0, 5);
    top.integer("storyTier", r.storyTier, 0, 1000);
    top.number("distance", r.distance, 0.0, kMaxDistance, true);
    top.single("fixedStep", r.fixedStep, 0.0, 1.0, true);
    // A quarter of the 64-bit range leaves ample room to add an input's step to the start step
    // without overflow.
    top.integer("startStep", r.startStep, 0, std::numeric_limits<std::int64_t>::max() / 4);
    top.single("startClock", r.startClock, 0.0, 1e30);
    // Optional: files written before it was kept set up between steps.
    if (top.ok() && value.find("setUpInStep")) top.boolean("setUpInStep", r.setUpInStep);
    if (top.ok() && r.setUpInStep && r.startStep < 1)
        top.fault("\"setUpInStep\" needs a \"startStep\" of 1 or more");
    std::string seed;
    top.text("seed", seed);
    if (top.ok()) {
        char* end = nullptr;
        const unsigned long long s = std::strtoull(seed.c_str(), &end, 16);
        bool hex = seed.size() == 16;
        // strtoull alone would also take leading spaces, a sign, a 0x prefix and capitals, so each
        // character is checked. Sixteen digits are exactly 64 bits, so the value cannot overflow.
        for (char c : seed) hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
        if (!hex || end != seed.c_str() + seed.size()) top.fault("\"seed\" is not 16 hex digits");
        r.seed = s;
    }
    // The racers report into the same error string, so a fault in one of them stops the reads by
    // `top` that follow.
    if (top.ok()) readRacer(value, "player", r.player, error, nullptr);
    if (top.ok()) readRacer(value, "opponent", r.opponent, error, &r.opponentTolerance);
    top.boolean("proStart", r.proStart);
    top.number("opponentReaction", r.opponentReaction, -60.0, 60.0);

    // Read before the inputs, although it is written after them, because its step count is the
    // upper limit for their steps.
    const Json* result = top.field("result");
    if (result) {
        Reader res(*result, "\"result\"", error);
        RaceOutcome& o = r.outcome;
        res.integer("steps", o.steps, 1, kMaxSteps);
        res.single("playerTime", o.playerTime, 0.0, 1e9);
        res.single("opponentTime", o.opponentTime, 0.0, 1e9);
        std::string winner;
        res.text("winner", winner);
        if (res.ok() && winner != "player" && winner != "opponent")
            res.fault("\"winner\" is not \"player\" or \"opponent\"");
        // After a fault the text may be empty and this gives false, which does not matter because
        // the recording is then dropped.
        o.playerWon = winner == "player";
        res.single("time100", o.time100, 0.0, 1e9);
        res.single("opponentTime100", o.opponentTime100, 0.0, 1e9);
        res.integer("perfectShifts", o.perfectShifts, 0, std::numeric_limits<std::int32_t>::max());
        readSample(res, "player", o.player, error);
        readSample(res, "opponent", o.opponent, error);
        if (const Json* slip = res.field("slip")) {
            Reader sl(*slip, "\"result\".slip", error);
            sl.maybe("playerEt", o.playerEt);
            sl.maybe("playerTrap", o.playerTrap);
            sl.maybe("opponentEt", o.opponentEt);
            sl.maybe("opponentTrap", o.opponentTrap);
            sl.maybe("playerReaction", o.playerReaction);
            sl.maybe("opponentReaction", o.opponentReaction);
            sl.maybe("margin", o.margin);
            sl.boolean("redLight", o.redLight);
        }
    }

    const Json* inputs = top.field("inputs");
    if (inputs && top.ok()) {
        // The length is checked before the loop, so an overlong list is refused without copying
        // any of its events.
        if (!inputs->isArray() || inputs->size() > RaceRecording::kMaxInputs) {
            top.fault("\"inputs\" is not a list of at most " + std::to_string(RaceRecording::kMaxInputs) +
                      " events");
        } else {
            // Starting from 0 lets the order test below refuse negative steps too. Equal steps are
            // allowed, as several events can fall on one step: 0, 12, 12 passes, and an 11 after
            // them is a fault.
            std::int64_t last = 0;
            for (std::size_t i = 0; i < inputs->size() && top.ok(); ++i) {
                const Json& e = (*inputs)[i];
                const std::string where = "\"inputs\" event " + std::to_string(i + 1);
                // A gas press carries its moment: [step, "G+", seconds].
                const bool gasPress = e.isArray() && e.size() >= 2 && e[1].isText() && e[1].text == "G+";
                // The code decides the length: [12, "U+"] passes, while [12, "G+"] lacks its
                // seconds and [12, "U+", 0.5] has one element too many.
                if (!e.isArray() || e.size() != (gasPress ? 3u : 2u) || !e[0].isWhole() || !e[1].isText() ||
                    (gasPress && (!e[2].isNumber() || !std::isfinite(e[2].asDouble())))) {
                    top.fault(where + " is not [step, \"U+\"] or [step, \"G+\", seconds]");
                    break;
                }
                const std::int64_t step = e[0].asInt64();
                // Catches huge unsigned steps by their raw value, before the signed comparison
                // below relies on the converted one.
                if (e[0].isUnsigned() && e[0].whole > std::uint64_t(kMaxSteps)) {
                    top.fault(where + " has a step beyond the race");
                    break;
                }
                if (step < last || step > r.outcome.steps) {
                    top.fault(where + " has a step before the one before it or beyond the race");
                    break;
                }
                last = step;
                const InputCode* code = nullptr;
                // The texts in the table are all different, so at most one row matches. That row
                // supplies both kind and perfect flag: "U*" becomes a perfect upshift.
                for (const InputCode& c : kInputCodes)
                    if (e[1].text == c.text) code = &c;
                if (!code) {
                    top.fault(where + " is not one of G+ G- U+ U* U- D+ D-");
                    break;
                }
                // Adds the start step that toJson took off, so 50 in a race begun at 1200 is step
                // 1250 again.
                r.inputs.push_back(
                    {r.startStep + step, code->kind, code->perfect, gasPress ? e[2].asDouble() : 0.0});
            }
        }
    }
    // For the other kinds a "ghost" key is not looked at. The flag is false when reading a ghost,
    // so a ghost that is a time trial itself passes without one, and the recursion stops there.
    if (top.ok() && r.kind == RaceRecording::kTimeTrial && ghostAllowed) {
        // A time trial raced a ghost: the run it raced against comes with it (as a ghost
        // itself it is only its player's car, and comes without its own).
        const Json* g = value.find("ghost");
        RaceRecording ghost;
        // The ghost gets an error string of its own, because the nested call clears the one it is
        // given. Its message is then passed on with a prefix, as in "ghost": "seed" is missing.
        std::string why;
        if (!g)
            top.fault("\"ghost\" is missing: a time trial comes with the run it raced");
        else if (!readReplay(*g, ghost, why, false))
            top.fault("\"ghost\": " + why);
        else
            r.ghost = std::make_shared<const RaceRecording>(std::move(ghost));
    }
    if (!error.empty()) return false;
    // Set only after every check has passed; a ghost gets it too, since it is read by this same
    // function.
    r.complete = true;
    out = std::move(r);
    return true;
}
} // namespace

// Text that does not parse fails here with the JSON reader's own message; everything after that is
// reported by fromJson.
bool decode(std::string_view text, RaceRecording& out, std::string& error) {
    Json root;
    if (!JsonReader::read(text, root, error)) return false;
    return fromJson(root, out, error);
}

} // namespace ReplayCodec
