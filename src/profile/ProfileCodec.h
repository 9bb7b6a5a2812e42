// The profile's text form: the in-memory map to JSON and back, with validation.
// Shared by every durable store (the desktop file, the browser's storage).
//
// Format, version 1 (UTF-8 JSON, one object):
//
//   {
//     "format": "dragrace-profile",
//     "version": 1,
//     "ints":   { "carNumber": 3, "money": 1000 },
//     "floats": { "carDefaultLevel": 1.0, "playerCarLevel": 1.09375 }
//   }
//
// * "ints" holds the 32-bit signed integers, "floats" the 32-bit floats; a key may be
//   in one of the two only, which keeps its type (an int read as a float gives the
//   reader's default). Both sections may be absent (an empty profile).
// * A float is written in the shortest decimal form that reads back to the very same
//   float (at most 9 significant digits) and always with a "." or an exponent, so that
//   -0.0 keeps its sign. JSON has no NaN or infinity: those are the strings "NaN",
//   "Infinity" and "-Infinity"; a NaN other than the usual quiet one is written as
//   "NaN:" and its 8 hex digits of bits ("NaN:7fc00001"), so every float survives bit for bit.
// * Keys are sorted, one per line, so saved files diff cleanly.
// * Readers refuse the whole file on any fault (not JSON, wrong "format", a newer
//   "version", a section that is not an object, a value of the wrong type or out of
//   range, a key twice in one object); fields they do not know are ignored, so a later
//   version may add some.
#pragma once

#include <string>
#include <string_view>

#include "host/ProfileStore.h"

namespace ProfileCodec {

inline constexpr std::string_view kFormatName = "dragrace-profile";
inline constexpr int kVersion = 1;

/// The text form of `values`.
std::string encode(const host::MemoryProfileStore::Map& values);

/// Reads a profile text. On success fills `out` and returns true; otherwise leaves
/// `out` empty, describes the fault in `error` and returns false. Never throws.
bool decode(std::string_view text, host::MemoryProfileStore::Map& out, std::string& error);

/// What kind of fault a refused text has, for telling the player in their words.
enum class Fault {
    None,
    NotASave,     ///< not JSON, or JSON of something else (no "format" of ours)
    NewerVersion, ///< a save of ours from a newer version of the game
    Damaged,      ///< ours, but broken inside (a value of the wrong type, a key twice, ...)
};
/// As decode above, and says which kind of fault it found.
bool decode(std::string_view text, host::MemoryProfileStore::Map& out, std::string& error, Fault& fault);

/// The text a float is written as inside the file ("2.9375", "-0.0", "\"NaN\"").
std::string floatToJson(float value);

} // namespace ProfileCodec
