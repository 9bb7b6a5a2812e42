#include "profile/ProfileCodec.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "host/DecimalText.h"
#include "profile/Json.h"
#include "profile/JsonReader.h"
#include "profile/JsonWriter.h"

namespace ProfileCodec {

namespace {

using Map = host::MemoryProfileStore::Map;

constexpr std::uint32_t kQuietNaNBits = 0x7fc00000u;

// std::bit_cast and std::from_chars for double are missing from the C++ library of the
// browser toolchain (Emscripten's libc++), so these two do the same by hand.
template <class To, class From> To bitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

bool readsBackAs(std::string_view text, float value) {
    // The reader gets a double from the JSON reader and narrows it to float.
    double d = 0.0;
    if (!host::parseDecimal(text, d)) return false;
    return bitCast<std::uint32_t>(static_cast<float>(d)) == bitCast<std::uint32_t>(value);
}

/// Narrows a JSON number to float without undefined behaviour; false when it lies
/// beyond the float range (it would round to infinity).
bool narrowToFloat(double d, float& out) {
    // Halfway between FLT_MAX and 2^128: anything from here on rounds to infinity.
    constexpr double kOverflow = 0x1.ffffffp127;
    if (std::isnan(d)) return false;
    if (std::fabs(d) >= kOverflow) return false;
    if (std::fabs(d) > double(std::numeric_limits<float>::max()))
        out = std::signbit(d) ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    else
        out = static_cast<float>(d);
    return true;
}

bool parseSpecialFloat(const std::string& s, float& out) {
    if (s == "NaN") {
        out = bitCast<float>(kQuietNaNBits);
        return true;
    }
    if (s == "Infinity") {
        out = std::numeric_limits<float>::infinity();
        return true;
    }
    if (s == "-Infinity") {
        out = -std::numeric_limits<float>::infinity();
        return true;
    }
    if (s.size() == 12 && s.compare(0, 4, "NaN:") == 0) {
        std::uint32_t bits = 0;
        auto r = std::from_chars(s.data() + 4, s.data() + s.size(), bits, 16);
        if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
        float f = bitCast<float>(bits);
        if (!std::isnan(f)) return false;
        out = f;
        return true;
    }
    return false;
}

} // namespace

std::string floatToJson(float value) {
    if (std::isnan(value)) {
        std::uint32_t bits = bitCast<std::uint32_t>(value);
        if (bits == kQuietNaNBits) return "\"NaN\"";
        return "\"NaN:" + host::hexText(bits, 8) + "\"";
    }
    if (std::isinf(value)) return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    // The fewest significant digits that read back to the very same float; 9 always
    // do, even through the double the JSON reader makes of it. (%g's digits rather than
    // std::to_chars: the browser toolchain's library has no floating to_chars, and one
    // way of writing keeps desktop and browser saves alike to the byte; never the
    // locale's decimal point.)
    std::string text;
    for (int digits = 1; digits <= 9; ++digits) {
        text = host::generalText(static_cast<double>(value), digits);
        if (readsBackAs(text, value)) break;
    }
    // A number without "." or exponent would read back as an integer and lose -0.0.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::string encode(const Map& values) {
    std::string ints, floats;
    for (const auto& [key, v] : values) {
        std::string& section = v.type == host::ProfileValue::Type::Int ? ints : floats;
        section += section.empty() ? "\n" : ",\n";
        section += "    ";
        section += JsonWriter::quoted(key);
        section += ": ";
        section += v.type == host::ProfileValue::Type::Int ? std::to_string(v.i) : floatToJson(v.f);
    }
    std::string out = "{\n  \"format\": ";
    out += JsonWriter::quoted(kFormatName);
    out += ",\n  \"version\": " + std::to_string(kVersion) + ",\n";
    out += "  \"ints\": {" + ints + (ints.empty() ? "},\n" : "\n  },\n");
    out += "  \"floats\": {" + floats + (floats.empty() ? "}\n" : "\n  }\n");
    out += "}\n";
    return out;
}

bool decode(std::string_view text, Map& out, std::string& error) {
    Fault fault = Fault::None;
    return decode(text, out, error, fault);
}

bool decode(std::string_view text, Map& out, std::string& error, Fault& fault) {
    fault = Fault::None;
    out.clear();
    // A profile with one key twice is not one the game wrote; it is refused below, once
    // it is known to be a profile at all.
    Json root;
    std::string twice;
    if (!JsonReader::read(text, root, error, twice)) {
        fault = Fault::NotASave;
        return false;
    }

    // Faults past this point: ours but broken inside, unless a check says otherwise.
    auto fail = [&](std::string why, Fault kind = Fault::Damaged) {
        out.clear();
        error = std::move(why);
        fault = kind;
        return false;
    };

    if (!root.isObject()) return fail("not a profile: the top level is not an object", Fault::NotASave);
    const Json* format = root.find("format");
    if (!format || !format->isText() || format->text != kFormatName)
        return fail("not a profile: \"format\" is not \"" + std::string(kFormatName) + "\"", Fault::NotASave);
    if (!twice.empty()) return fail("the key " + JsonWriter::quoted(twice) + " appears twice in one object");
    const Json* version = root.find("version");
    if (!version || !version->isWhole()) return fail("\"version\" is missing or not a whole number");
    if (version->isUnsigned() ? version->whole > std::uint64_t(kVersion) : version->integer > kVersion)
        return fail("written by a newer version of the game (format version " + JsonWriter::write(*version) +
                        ")",
                    Fault::NewerVersion);
    if (version->asInt64() < 1) return fail("\"version\" " + JsonWriter::write(*version) + " is not valid");

    auto section = [&](const char* name, const Json*& sec) {
        sec = root.find(name);
        return !sec || sec->isObject();
    };
    const Json* ints = nullptr;
    const Json* floats = nullptr;
    if (!section("ints", ints)) return fail("\"ints\" is not an object");
    if (!section("floats", floats)) return fail("\"floats\" is not an object");

    if (ints) {
        for (std::size_t k = 0; k < ints->size(); ++k) {
            const std::string& key = ints->keys[k];
            const Json& v = ints->items[k];
            bool ok = false;
            host::ProfileValue pv;
            pv.type = host::ProfileValue::Type::Int;
            if (v.isUnsigned()) {
                const std::uint64_t u = v.whole;
                ok = u <= std::uint64_t(std::numeric_limits<std::int32_t>::max());
                if (ok) pv.i = static_cast<std::int32_t>(u);
            } else if (v.isWhole()) {
                const std::int64_t s = v.integer;
                ok = s >= std::numeric_limits<std::int32_t>::min() &&
                     s <= std::numeric_limits<std::int32_t>::max();
                if (ok) pv.i = static_cast<std::int32_t>(s);
            }
            if (!ok)
                return fail("value of " + JsonWriter::quoted(key) + " in \"ints\" is not a 32-bit integer");
            out[key] = pv;
        }
    }
    if (floats) {
        for (std::size_t k = 0; k < floats->size(); ++k) {
            const std::string& key = floats->keys[k];
            const Json& v = floats->items[k];
            bool ok = false;
            host::ProfileValue pv;
            pv.type = host::ProfileValue::Type::Float;
            if (v.isNumber())
                ok = narrowToFloat(v.asDouble(), pv.f);
            else if (v.isText())
                ok = parseSpecialFloat(v.text, pv.f);
            if (!ok)
                return fail("value of " + JsonWriter::quoted(key) + " in \"floats\" is not a 32-bit float");
            if (out.find(key) != out.end())
                return fail(JsonWriter::quoted(key) + " is in both \"ints\" and \"floats\"");
            out[key] = pv;
        }
    }
    error.clear();
    return true;
}

} // namespace ProfileCodec
