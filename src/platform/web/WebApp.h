// The game in the browser put together: the host with the game's screens, the profile
// in browser storage, the WebGL 2 renderer and the sound, and the frame the page's
// animation frames call. The page's lifecycle (hidden, GL context lost) is handled
// here; input is WebInput's, the functions the page calls are PageApi.cpp's.
#pragma once

#include <emscripten/html5.h>

#include <string>

#include "WebInput.h"
#include "WebOptions.h"
#include "WebProfileStore.h"
#include "WebTextStore.h"
#include "host/FrameClock.h"
#include "host/Host.h"

#if __has_include("content/Game.h")
#define DRAGRACE_HAVE_GAME 1
#endif
#ifdef DRAGRACE_HAVE_RENDER_GL
#include "gl/Renderer.h"
#endif
#ifdef DRAGRACE_HAVE_AUDIO_AL
#include "audio/AudioBackend.h"
#endif

namespace web {

class WebApp {
public:
    host::Host host;
    WebProfileStore store;
    /// The replays, under a storage key of their own beside the profile's.
    WebTextStore replays;
#ifdef DRAGRACE_HAVE_RENDER_GL
    gl::Renderer renderer;
#endif
#ifdef DRAGRACE_HAVE_AUDIO_AL
    al::AudioBackend audio;
#endif
    WebOptions options;
    WebInput input{*this};
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    double cssWidth = 0.0, cssHeight = 0.0, pixelRatio = 0.0; ///< the canvas as the page lays it out
    bool hidden = false;
    bool contextLost = false;
    bool firstFrameShown = false;
    bool cannotDraw = false;   ///< the renderer failed to set up: the page says so, once
    bool keepingAwake = false; ///< a race is on: the page holds a screen wake lock
    host::FrameClock clock;
    std::string reply; ///< text handed back to the page by the exported functions

    /// The app the page's callbacks reach (the one set up last), or null before.
    static WebApp* current;

    /// Makes the context, reads the profile, starts the renderer, shows the first screen
    /// and listens to the page. False when the game cannot run (the page says why).
    bool setUp();
    /// One animation frame at the page's timestamp `nowMs`.
    void frame(double nowMs);
    /// Quiets the sound (hidden page) or lets it play again.
    void setAudioSuspended(bool suspended);
    /// Starts the sound on the first user gesture (browsers allow Web Audio no sooner).
    void unlockAudio();
    /// A canvas point in CSS pixels (origin top left) as host pixels (origin bottom
    /// left, y up, device pixels).
    host::Vec2 toPixels(double cssX, double cssY) const;

private:
    /// Follows the canvas's CSS size and the device pixel ratio (rotation, zoom, another
    /// display): the drawing buffer stays one texel per device pixel.
    void fitCanvas();
    void draw();
    void listenToPage();
};

} // namespace web
