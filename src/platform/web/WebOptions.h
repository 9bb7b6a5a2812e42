// How the browser build sets itself up: the page's canvas and the WebGL context it
// asks for. The page has no command line; these are the build's settings in one place.
#pragma once

#include <emscripten/html5.h>

namespace web {

struct WebOptions {
    const char* canvas = "#canvas"; ///< CSS selector of the page's canvas
    bool antialias = true;          ///< multisampled drawing buffer
    EM_WEBGL_POWER_PREFERENCE powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;

    /// WebGL 2 with depth, no alpha (the page shows nothing through the canvas), no stencil.
    EmscriptenWebGLContextAttributes contextAttributes() const {
        EmscriptenWebGLContextAttributes attrs;
        emscripten_webgl_init_context_attributes(&attrs);
        attrs.majorVersion = 2;
        attrs.minorVersion = 0;
        attrs.alpha = EM_FALSE;
        attrs.antialias = antialias ? EM_TRUE : EM_FALSE;
        attrs.depth = EM_TRUE;
        attrs.stencil = EM_FALSE;
        attrs.powerPreference = powerPreference;
        // The renderer uses WebGL 2 alone: turning on every extension the browser has
        // took 70 ms of the first frame.
        attrs.enableExtensionsByDefault = EM_FALSE;
        return attrs;
    }
};

} // namespace web
