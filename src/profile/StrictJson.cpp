/*
 * Runs the JSON library's parser with a callback that sees each key as it is read, before a
 * repeated key can replace the earlier value. The shorter parse calls the longer one and turns a
 * reported key into an error, with quoted making that key printable.
 */
#include "profile/StrictJson.h"

#include <set>
#include <vector>

namespace StrictJson {

using json = nlohmann::json;

bool parse(std::string_view text, json& out, std::string& error) {
    std::string twice;
    if (!parse(text, out, error, twice)) return false;
    if (!twice.empty()) {
        error = "the key " + StrictJson::quoted(twice) + " appears twice in one object";
        return false;
    }
    return true;
}

bool parse(std::string_view text, json& out, std::string& error, std::string& twice) {
    // One set of keys per open object.
    std::vector<std::set<std::string>> keysOfOpenObjects;
    twice.clear();
    // Each object checks keys against its own set, so {"a":{"a":1}} passes while {"a":1,"a":2}
    // puts "a" in `twice`.
    const json::parser_callback_t noteKeys = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) {
            keysOfOpenObjects.emplace_back();
        } else if (event == json::parse_event_t::object_end) {
            if (!keysOfOpenObjects.empty()) keysOfOpenObjects.pop_back();
        } else if (event == json::parse_event_t::key && !keysOfOpenObjects.empty() && parsed.is_string()) {
            if (!keysOfOpenObjects.back().insert(parsed.get<std::string>()).second && twice.empty())
                twice = parsed.get<std::string>();
        }
        return true;
    };
    // The final false makes bad text come back as a discarded value.
    out = json::parse(text.begin(), text.end(), noteKeys, false);
    if (out.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    return true;
}

std::string quoted(std::string_view s) {
    return json(std::string(s)).dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace StrictJson
