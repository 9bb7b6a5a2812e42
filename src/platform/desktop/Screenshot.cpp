/*
 * Reads the frame back as RGBA, packs it to RGB and writes it as a PNG.
 */
#include "Screenshot.h"

#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "gl/Renderer.h"

namespace desktop {

bool saveScreenshot(const std::string& path, int w, int h) {
    std::vector<std::uint8_t> rgba;
    if (!gl::Renderer::readPixels(w, h, rgba)) return false;
    std::vector<std::uint8_t> rgb(size_t(w) * size_t(h) * 3);
    // Drops every fourth byte, so the frame's alpha does not reach the PNG: the second pixel moves
    // from bytes 4-6 to 3-5.
    for (size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) {
        rgb[j] = rgba[i];
        rgb[j + 1] = rgba[i + 1];
        rgb[j + 2] = rgba[i + 2];
    }
    return stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3) != 0;
}

} // namespace desktop
