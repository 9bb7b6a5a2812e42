#include "WebApp.h"

#include <GLES3/gl3.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "profile/GraphicsLevel.h"
#include "state/ScreenNames.h"

#ifdef DRAGRACE_HAVE_GAME
#include "content/Game.h"
#endif

namespace web {

namespace {

// The page shows this when the game cannot run at all.
// clang-format off
EM_JS(void, web_show_fatal, (const char* text), {
    var box = document.getElementById('fatal');
    if (box) {
        box.textContent = UTF8ToString(text);
        box.hidden = false;
    }
});
// clang-format on

// clang-format off
EM_JS(void, web_first_frame, (), {
    if (Module['onFirstFrame']) Module['onFirstFrame']();
});
// clang-format on

// Web Audio may only start after a user gesture and should go quiet while the page
// is hidden; Emscripten's OpenAL keeps its AudioContexts in AL.contexts.
// clang-format off
EM_JS(void, web_audio_suspend, (int suspend), {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
        var ctx = AL.contexts[id];
        if (!ctx || !ctx.audioCtx) continue;
        // Without a gesture yet, resume() is refused: that is no fault of the page.
        var done = suspend ? ctx.audioCtx.suspend() : ctx.audioCtx.resume();
        if (done && done.catch) done.catch(function() {});
    }
});
// clang-format on

// clang-format off
EM_JS(void, web_reload, (), { location.reload(); });
// clang-format on

// The phone's own services, through the page (page.js): a vibration (0 short, 1 double)
// and keeping the screen on. Where the browser has neither, the page does nothing.
// The page's names are quoted: the closure compiler renames what it is not told is
// from outside.
// clang-format off
EM_JS(void, web_vibrate, (int pattern), {
    if (Module['vibrate']) Module['vibrate'](pattern);
});
EM_JS(void, web_keep_awake, (int on), {
    if (Module['keepAwake']) Module['keepAwake'](!!on);
});
EM_JS(void, web_show_menu_button, (int shown), {
    if (Module['showMenuButton']) Module['showMenuButton'](!!shown);
});
// clang-format on

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    WebApp& app = *static_cast<WebApp*>(self);
    app.hidden = e->hidden;
    if (e->hidden) {
        // The browser may end a hidden page without warning: save now.
        app.store.flush();
        app.input.releaseKeys();
        app.setAudioSuspended(true);
    } else {
        app.clock.restart(); // the time away is no game time
        app.setAudioSuspended(false);
    }
    return EM_FALSE;
}

// Phones drop the GL context under memory pressure or when the GPU resets. Rather than
// rebuild every GPU resource in place, the page saves and reloads once the context can
// come back: the game resumes from the profile, as after a restart.
EM_BOOL onContextLost(int, const void*, void* self) {
    WebApp& app = *static_cast<WebApp*>(self);
    app.store.flush();
    app.contextLost = true;
    return EM_TRUE; // preventDefault: lets the browser restore the context
}

EM_BOOL onContextRestored(int, const void*, void*) {
    web_reload();
    return EM_TRUE;
}

} // namespace

WebApp* WebApp::current = nullptr;

bool WebApp::setUp() {
    current = this;
    host.log().sink = [](const std::string& line) { std::puts(line.c_str()); };

    // The canvas gets its size first: resized after, the context's new drawing buffer
    // cost 60 ms before the first frame.
    fitCanvas();
    EmscriptenWebGLContextAttributes attrs = options.contextAttributes();
    context = emscripten_webgl_create_context(options.canvas, &attrs);
    if (context <= 0) {
        web_show_fatal("This browser cannot show the game: it has no WebGL 2.");
        return false;
    }
    emscripten_webgl_make_context_current(context);

    store.load();
    host.setProfile(&store);
    host.setReplayStore(&replays);
#ifdef DRAGRACE_HAVE_RENDER_GL
    // The shaders compile in the browser's GPU process while the first screen is built;
    // the first frame takes them (draw()).
    if (!renderer.start()) {
        std::string why = "This browser cannot show the game: " + renderer.error();
        web_show_fatal(why.c_str());
        return false;
    }
#endif
#ifdef DRAGRACE_HAVE_GAME
    registerGame(host);
    host.loadScreen(firstScreen());
#endif
    listenToPage();
    return true;
}

void WebApp::listenToPage() {
    input.listen(options.canvas);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    emscripten_set_webglcontextlost_callback(options.canvas, this, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(options.canvas, this, EM_FALSE, onContextRestored);
}

void WebApp::setAudioSuspended(bool suspended) {
#ifdef DRAGRACE_HAVE_AUDIO_AL
    audio.setSuspended(suspended);
#endif
    web_audio_suspend(suspended ? 1 : 0);
}

void WebApp::unlockAudio() {
#ifdef DRAGRACE_HAVE_AUDIO_AL
    if (!audio.active()) audio.init();
#endif
    web_audio_suspend(hidden ? 1 : 0);
}

host::Vec2 WebApp::toPixels(double cssX, double cssY) const {
    const auto& s = host.screen();
    double sx = cssWidth > 0 ? s.pixelWidth / cssWidth : 1.0;
    double sy = cssHeight > 0 ? s.pixelHeight / cssHeight : 1.0;
    return {float(cssX * sx), float(s.pixelHeight - cssY * sy)};
}

void WebApp::fitCanvas() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(options.canvas, &w, &h);
    double ratio = emscripten_get_device_pixel_ratio();
    // A slow phone's graphics setting may draw fewer pixels than the screen has.
    const double cap = double(host.settings().maxPixelRatio);
    if (cap > 0.0 && ratio > cap) ratio = cap;
    if (w == cssWidth && h == cssHeight && ratio == pixelRatio) return;
    cssWidth = w;
    cssHeight = h;
    pixelRatio = ratio;
    int pw = std::max(1, int(std::lround(w * ratio)));
    int ph = std::max(1, int(std::lround(h * ratio)));
    emscripten_set_canvas_element_size(options.canvas, pw, ph);
    host.setScreenSize(pw, ph);
}

void WebApp::draw() {
    const auto& s = host.screen();
#ifdef DRAGRACE_HAVE_RENDER_GL
    if (cannotDraw) return;
    if (!renderer.init()) {
        cannotDraw = true;
        std::string why = "This browser cannot show the game: " + renderer.error();
        web_show_fatal(why.c_str());
        return;
    }
    renderer.draw(host, s.pixelWidth, s.pixelHeight);
#else
    glViewport(0, 0, s.pixelWidth, s.pixelHeight);
    host::Color c = {0.1f, 0.1f, 0.12f, 1.0f};
    if (host::Camera* cam = host.renderCamera()) c = cam->background;
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
#endif
}

void WebApp::frame(double nowMs) {
    if (hidden || contextLost) {
        clock.restart();
        return;
    }
    GraphicsLevel::Apply(host.profile(), host.settings());
    fitCanvas();
    host.input().setPlatformNow(emscripten_get_now() / 1000.0); // the events' clock
    host.tick(clock.next(nowMs / 1000.0));
    for (host::Haptics::Pulse p : host.haptics().take())
        web_vibrate(p == host::Haptics::Pulse::Double ? 1 : 0);
    // The screen stays on through a race and may dim again on the results and the menus;
    // the page's menu button leaves the race's corners to the pedals.
    const bool racing = ScreenNames::isRaceScreen(host.activeScreen());
    if (racing != keepingAwake) {
        keepingAwake = racing;
        web_keep_awake(racing ? 1 : 0);
        web_show_menu_button(racing ? 0 : 1);
    }
    draw();
#ifdef DRAGRACE_HAVE_AUDIO_AL
    audio.update(host);
#endif
    if (!firstFrameShown) {
        firstFrameShown = true;
        web_first_frame();
    }
}

} // namespace web
