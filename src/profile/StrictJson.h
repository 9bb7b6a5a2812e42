// Reading the game's own JSON files (the profile, the replays) strictly: the JSON
// library's non-throwing parse (the browser build runs without C++ exception catching)
// that also refuses a key given twice in one object, which the library would let the
// last one win. A file with one is not one the game wrote.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace StrictJson {

/// Parses `text` into `out`. False, with the fault in `error`, for text that is not JSON
/// or that has one key twice in an object.
bool parse(std::string_view text, nlohmann::json& out, std::string& error);
/// As above, but a key given twice is not refused: the first such key is put in `twice`
/// ("" when none), for a caller that checks other things first.
bool parse(std::string_view text, nlohmann::json& out, std::string& error, std::string& twice);

/// A string as JSON text (bytes that are not UTF-8 become U+FFFD).
std::string quoted(std::string_view s);

} // namespace StrictJson
