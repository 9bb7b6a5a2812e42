// A PNG of the frame just drawn (developer runs' --screenshot).
#pragma once

#include <string>

namespace desktop {

/// Writes the current framebuffer (`width` x `height` pixels) to `path`; false when
/// it could not be read or written.
bool saveScreenshot(const std::string& path, int width, int height);

} // namespace desktop
