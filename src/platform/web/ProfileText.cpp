/*
 * Turns a profile's key and value map into JSON text and back, with whole numbers and floats in
 * separate sections so that each value's type survives the trip. Decoding checks the header, then
 * every value, and returns an empty string on success or the reason for refusal.
 */
#include "ProfileText.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

using host::MemoryProfileStore;
using host::ProfileValue;

std::string encodeProfileText(const MemoryProfileStore::Map& values) {
    nlohmann::json ints = nlohmann::json::object(), floats = nlohmann::json::object();
    for (const auto& [key, v] : values) {
        if (v.type == ProfileValue::Type::Int)
            ints[key] = v.i;
        else
            floats[key] = v.f;
    }
    nlohmann::json doc = {{"format", "dragrace-profile"}, {"version", 1}, {"ints", ints}, {"floats", floats}};
    return doc.dump(1);
}

std::string decodeProfileText(const std::string& text, MemoryProfileStore::Map& out) {
    out.clear();
    // With exceptions turned off, malformed text gives a discarded value instead of a throw.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return "not a JSON document";
    if (doc.value("format", "") != "dragrace-profile") return "not a Drag Race save";
    if (!doc.contains("version") || !doc["version"].is_number_integer() || doc["version"].get<int>() != 1)
        return "a save of an unknown version";
    MemoryProfileStore::Map values;
    for (const char* section : {"ints", "floats"}) {
        if (!doc.contains(section)) continue;
        const auto& part = doc[section];
        if (!part.is_object()) return std::string("\"") + section + "\" is not an object";
        bool isInt = section[0] == 'i';
        for (const auto& [key, v] : part.items()) {
            ProfileValue pv;
            if (isInt) {
                if (!v.is_number_integer()) return "\"" + key + "\" is not a whole number";
                // Read wide first so the range check sees the real number: 2147483648 is refused
                // here rather than wrapping to a negative.
                auto n = v.get<long long>();
                if (n < std::numeric_limits<std::int32_t>::min() ||
                    n > std::numeric_limits<std::int32_t>::max())
                    return "\"" + key + "\" is out of range";
                pv.type = ProfileValue::Type::Int;
                pv.i = static_cast<std::int32_t>(n);
            } else {
                if (!v.is_number()) return "\"" + key + "\" is not a number";
                double d = v.get<double>();
                // Checked as a double, because a finite value such as 1e300 does not fit in a
                // float.
                if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
                    return "\"" + key + "\" is out of range";
                pv.type = ProfileValue::Type::Float;
                pv.f = static_cast<float>(d);
            }
            // Both sections fill one map, so a key present in ints and again in floats is refused.
            if (values.count(key)) return "\"" + key + "\" appears twice";
            values.emplace(key, pv);
        }
    }
    // Values are handed over only after everything passed; a refused text leaves the output empty,
    // not half filled.
    out = std::move(values);
    return "";
}
