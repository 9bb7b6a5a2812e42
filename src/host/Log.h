// The debug log. Lines are kept (tests read them) and passed to an optional sink.
#pragma once

#include <string>
#include <vector>

#include "host/Callback.h"

namespace host {

class Log {
public:
    void write(std::string line);
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    /// Also called for every line (the platform prints them).
    Callback<void(const std::string&)> sink;
    /// Lines kept at most; older ones are dropped.
    size_t capacity = 10000;

private:
    std::vector<std::string> lines_;
};

/// Application settings the game asks for; the platform honours them.
struct Settings {
    int targetFrameRate = -1;     ///< frames per second; -1 is the platform's default
    bool runInBackground = false; ///< keep running while the window or page is hidden
    // Picture detail, for slow phones (the game sets them from the player's settings).
    bool shadows = true;        ///< the cars' shadows are drawn
    float smokeDetail = 1.0f;   ///< share of the smoke particles emitters make, 0 to 1
    float maxPixelRatio = 0.0f; ///< most device pixels per CSS pixel drawn; 0 is no cap
};

/// Size of the screen in real pixels and of the UI canvas.
struct Screen {
    static constexpr float kUiHeight = 720.0f;
    int pixelWidth = 1280;
    int pixelHeight = 720;
    float aspect() const { return pixelHeight > 0 ? float(pixelWidth) / float(pixelHeight) : 16.0f / 9.0f; }
    /// Width of the UI canvas in UI pixels ("screen width" for UI layout code).
    float uiWidth() const { return kUiHeight * aspect(); }
    float uiHeight() const { return kUiHeight; }
    /// Real pixels per UI pixel.
    float uiScale() const { return pixelHeight > 0 ? float(pixelHeight) / kUiHeight : 1.0f; }
};

} // namespace host
