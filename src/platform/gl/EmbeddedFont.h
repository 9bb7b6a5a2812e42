// The UI font, compiled into the program (the game reads no files of its own).
// The bytes are generated at build time from DejaVu Sans Bold, cut to the characters
// the game draws (scripts/subset-font.py, EmbedFile.cmake).
#pragma once

#include <cstddef>

namespace gl {
extern const unsigned char kEmbeddedFont[];
extern const std::size_t kEmbeddedFontSize;
} // namespace gl
