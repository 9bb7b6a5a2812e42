// The JSON library as the game read and wrote its files with it until it had its own
// reader and writer: the yardstick the profile tests and the JSON fuzz target hold
// profile/JsonReader and JsonWriter to.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "profile/Json.h"

namespace libraryJson {

using lib = nlohmann::json;

/// The library's verdict as the game read files with it: a non-throwing parse that notes
/// the first key given twice in one object.
inline bool libRead(const std::string& text, lib& out, std::string& twice) {
    std::vector<std::set<std::string>> keysOfOpenObjects;
    twice.clear();
    const lib::parser_callback_t noteKeys = [&](int, lib::parse_event_t event, lib& parsed) {
        if (event == lib::parse_event_t::object_start) {
            keysOfOpenObjects.emplace_back();
        } else if (event == lib::parse_event_t::object_end) {
            if (!keysOfOpenObjects.empty()) keysOfOpenObjects.pop_back();
        } else if (event == lib::parse_event_t::key && !keysOfOpenObjects.empty() && parsed.is_string()) {
            if (!keysOfOpenObjects.back().insert(parsed.get<std::string>()).second && twice.empty())
                twice = parsed.get<std::string>();
        }
        return true;
    };
    out = lib::parse(text.begin(), text.end(), noteKeys, false);
    return !out.is_discarded();
}

inline std::string libWrite(const lib& j) {
    return j.dump(-1, ' ', false, lib::error_handler_t::replace);
}

inline Json fromLib(const lib& j) {
    switch (j.type()) {
    case lib::value_t::boolean:
        return Json(j.get<bool>());
    case lib::value_t::number_integer:
        return Json(j.get<std::int64_t>());
    case lib::value_t::number_unsigned:
        return Json(j.get<std::uint64_t>());
    case lib::value_t::number_float:
        return Json(j.get<double>());
    case lib::value_t::string:
        return Json(j.get<std::string>());
    case lib::value_t::array: {
        Json a = Json::array();
        for (const lib& e : j) a.push(fromLib(e));
        return a;
    }
    case lib::value_t::object: {
        Json o = Json::object();
        for (auto it = j.begin(); it != j.end(); ++it) o[it.key()] = fromLib(it.value());
        return o;
    }
    default:
        return Json();
    }
}

} // namespace libraryJson
