// What the game itself writes under each key of the profile: its type and its range.
// A save file brought in from outside (the browser's Import) is checked against these
// rules as well as for its format, so a file edited by hand or by another program
// cannot hand the game a value it never wrote (a level of 99, a car that does not
// exist, negative money). Keys the game does not know are let through: a later version
// may add some, and the game reads only its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/ProfileStore.h"

namespace SaveRules {

/// A value the game would never have written.
struct Problem {
    std::string key;
    /// What is wrong, for the console: "is 99; the game writes 0 to 6".
    std::string what;
};

/// The first value of `values` that breaks its key's rule, or nothing.
std::optional<Problem> check(const host::ProfileValues& values);

/// When "carNumber" in `values` names no car of the game (a save edited by hand), the
/// car to show in its place: the dearest car the profile owns, or -1 (no car yet).
/// Nothing when it names a car, is -1 or is absent.
std::optional<std::int32_t> carInPlaceOf(const host::ProfileValues& values);

} // namespace SaveRules
