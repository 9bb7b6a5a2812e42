// The profile as text: the same JSON document the desktop store writes, so a save
// exported from the browser loads on the desktop and back.
#pragma once

#include <string>

#include "host/ProfileStore.h"

/// The profile's values as a JSON document.
std::string encodeProfileText(const host::MemoryProfileStore::Map& values);
/// Parses a JSON profile into `out`. Returns "" on success or why it was refused
/// (then `out` is left empty).
std::string decodeProfileText(const std::string& text, host::MemoryProfileStore::Map& out);
