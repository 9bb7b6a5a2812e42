// Reading the game's own JSON files (the profile, the replays) strictly, into
// profile/Json values. The rules are those the files have always been read by:
// * RFC 8259 JSON, one value, with spaces, tabs and line breaks around the tokens and
//   nothing else after it (but a NUL byte where a token could start ends the text, and
//   what follows it is not read); a UTF-8 byte order mark before it is skipped;
// * texts must be UTF-8 (no overlong forms, surrogates or code points beyond U+10FFFF),
//   with no raw control characters; \u escapes of surrogates must pair up;
// * a whole number without a fraction or exponent that fits 64 bits (unsigned, or signed
//   when negative) stays whole; any other number is read as the nearest double and must
//   be finite ("1e400" is refused, "1e-400" is 0);
// * nesting has no depth limit (the reading does not recurse);
// * a key given twice in one object is refused: a file with one is not one the game wrote.
// Never throws (the browser build runs without C++ exception catching).
#pragma once

#include <string>
#include <string_view>

#include "profile/Json.h"

class JsonReader {
public:
    /// Reads `text` into `out`. False, with the fault in `error`, for text that is not
    /// JSON or that has one key twice in an object.
    static bool read(std::string_view text, Json& out, std::string& error);
    /// As above, but a key given twice is not refused (the last one given counts): the
    /// first such key is put in `twice` ("" when none), for a caller that checks other
    /// things first.
    static bool read(std::string_view text, Json& out, std::string& error, std::string& twice);
};
