// The game in the browser: the page's animation frames drive the host, the canvas
// holds a WebGL 2 context for the shared renderer, touches (several fingers at
// once) and the mouse become host input, and the profile lives in localStorage.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "WebProfileStore.h"
#include "host/Host.h"

#if __has_include("content/Game.h")
#include "content/Game.h"
#define DRAGRACE_HAVE_GAME 1
#endif
#ifdef DRAGRACE_HAVE_RENDER_GL
#include "gl/Renderer.h"
#endif
#ifdef DRAGRACE_HAVE_AUDIO_AL
#include "audio/AudioBackend.h"
#endif

namespace {

constexpr const char* kCanvas = "#canvas";

struct WebApp {
    host::Host host;
    WebProfileStore store;
#ifdef DRAGRACE_HAVE_RENDER_GL
    gl::Renderer renderer;
#endif
#ifdef DRAGRACE_HAVE_AUDIO_AL
    al::AudioBackend audio;
#endif
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    double lastFrameMs = -1.0;
    double cssWidth = 0.0, cssHeight = 0.0, pixelRatio = 0.0;
    bool hidden = false;
    bool contextLost = false;
    bool firstFrameShown = false;
    std::string reply; ///< text handed back to the page by the exported functions
};

WebApp* app = nullptr;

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
    if (Module.onFirstFrame) Module.onFirstFrame();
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

void setAudioSuspended(bool suspended) {
#ifdef DRAGRACE_HAVE_AUDIO_AL
    app->audio.setSuspended(suspended);
#endif
    web_audio_suspend(suspended ? 1 : 0);
}

/// A point of the canvas in CSS pixels (origin top left) as host pixels (origin
/// bottom left, y up, device pixels).
host::Vec2 toPixels(double cssX, double cssY) {
    const auto& s = app->host.screen();
    double sx = app->cssWidth > 0 ? s.pixelWidth / app->cssWidth : 1.0;
    double sy = app->cssHeight > 0 ? s.pixelHeight / app->cssHeight : 1.0;
    return {float(cssX * sx), float(s.pixelHeight - cssY * sy)};
}

/// Browser touch ids are any integers; the host keeps negative ids for the mouse.
int touchId(long identifier) {
    return int(static_cast<unsigned long>(identifier) & 0x7fffffffUL);
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    host::Input& in = app->host.input();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        int id = touchId(t.identifier);
        host::Vec2 p = toPixels(double(t.targetX), double(t.targetY));
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            in.touchDown(id, p);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            in.touchMove(id, p);
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            in.touchUp(id, p);
            break;
        default:
            in.touchCancel(id);
            break;
        }
    }
    // Handled: no scrolling, no zoom, no mouse events made up from the touches.
    return EM_TRUE;
}

bool mouseHeld = false;

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    host::Input& in = app->host.input();
    host::Vec2 p = toPixels(double(e->targetX), double(e->targetY));
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        mouseHeld = true;
        in.pointerDown(p);
        break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (!mouseHeld) return EM_FALSE;
        mouseHeld = false;
        in.pointerUp(p);
        break;
    default:
        in.pointerMove(p);
        break;
    }
    return EM_TRUE;
}

// The mouse may leave the canvas while held; releasing it anywhere ends the press.
EM_BOOL onWindowMouseUp(int, const EmscriptenMouseEvent* e, void*) {
    if (!mouseHeld || e->button != 0) return EM_FALSE;
    mouseHeld = false;
    app->host.input().pointerUp(toPixels(double(e->clientX), double(e->clientY)));
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    app->hidden = e->hidden;
    if (e->hidden) {
        // The browser may end a hidden page without warning: save now.
        app->store.flush();
        setAudioSuspended(true);
    } else {
        // The time away is no game time.
        app->lastFrameMs = -1.0;
        setAudioSuspended(false);
    }
    return EM_FALSE;
}

// Phones drop the GL context under memory pressure or when the GPU resets. Rather than
// rebuild every GPU resource in place, the page saves and reloads once the context can
// come back: the game resumes from the profile, as after a restart.
EM_BOOL onContextLost(int, const void*, void*) {
    app->store.flush();
    app->contextLost = true;
    return EM_TRUE; // preventDefault: lets the browser restore the context
}

// clang-format off
EM_JS(void, web_reload, (), { location.reload(); });
// clang-format on

EM_BOOL onContextRestored(int, const void*, void*) {
    web_reload();
    return EM_TRUE;
}

/// Follows the canvas's CSS size and the device pixel ratio (rotation, zoom, moving
/// the window to another display): the drawing buffer stays one texel per device pixel.
void fitCanvas() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    double ratio = emscripten_get_device_pixel_ratio();
    if (w == app->cssWidth && h == app->cssHeight && ratio == app->pixelRatio) return;
    app->cssWidth = w;
    app->cssHeight = h;
    app->pixelRatio = ratio;
    int pw = std::max(1, int(std::lround(w * ratio)));
    int ph = std::max(1, int(std::lround(h * ratio)));
    emscripten_set_canvas_element_size(kCanvas, pw, ph);
    app->host.setScreenSize(pw, ph);
}

void draw() {
    const auto& s = app->host.screen();
#ifdef DRAGRACE_HAVE_RENDER_GL
    app->renderer.draw(app->host, s.pixelWidth, s.pixelHeight);
#else
    glViewport(0, 0, s.pixelWidth, s.pixelHeight);
    host::Color c = {0.1f, 0.1f, 0.12f, 1.0f};
    if (host::Camera* cam = app->host.renderCamera()) c = cam->background;
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
#endif
}

EM_BOOL frame(double nowMs, void*) {
    if (app->hidden || app->contextLost) {
        app->lastFrameMs = -1.0;
        return EM_TRUE;
    }
    fitCanvas();
    // The first frame after a start or a pause runs one nominal frame; a long stall
    // (a tab switch the browser did not report) is cut to a quarter second.
    double dt = app->lastFrameMs < 0 ? 1.0 / 60.0 : (nowMs - app->lastFrameMs) / 1000.0;
    app->lastFrameMs = nowMs;
    dt = std::clamp(dt, 0.0, 0.25);
    app->host.tick(dt);
    draw();
#ifdef DRAGRACE_HAVE_AUDIO_AL
    app->audio.update(app->host);
#endif
    if (!app->firstFrameShown) {
        app->firstFrameShown = true;
        web_first_frame();
    }
    return EM_TRUE;
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

} // namespace

// --- What the page calls ----------------------------------------------------------------

extern "C" {

/// The buttons on screen now, as JSON: [{name, x, y, w, h, interactable}] in CSS pixels
/// from the canvas's top left corner. Tests use it to find where to tap.
EMSCRIPTEN_KEEPALIVE const char* dragrace_buttons() {
    std::string out = "[";
    if (app) {
        const auto& s = app->host.screen();
        double perCss = app->cssHeight > 0 ? s.pixelHeight / app->cssHeight : 1.0;
        double k = s.uiScale() / perCss; // CSS pixels per UI pixel
        bool first = true;
        for (host::GameObject* o : app->host.uiDrawOrder()) {
            auto* b = o->getComponent<host::Button>();
            auto* r = o->getComponent<host::UiRect>();
            if (!b || !r || !o->activeInHierarchy()) continue;
            host::Vec2 lo = r->worldMin(), hi = r->worldMax();
            char buf[160];
            std::snprintf(buf, sizeof buf,
                          ",\"x\":%.2f,\"y\":%.2f,\"w\":%.2f,\"h\":%.2f,\"interactable\":%s}", lo.x * k,
                          app->cssHeight - hi.y * k, (hi.x - lo.x) * k, (hi.y - lo.y) * k,
                          b->interactable && b->enabled ? "true" : "false");
            out += first ? "" : ",";
            out += "{\"name\":" + jsonString(o->name) + buf;
            first = false;
        }
    }
    out += "]";
    app->reply = out;
    return app->reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* dragrace_screen() {
    return app ? app->host.activeScreen().c_str() : "";
}

/// The game clock in seconds (tests pace their taps by game time, not wall time).
EMSCRIPTEN_KEEPALIVE double dragrace_game_time() {
    return app ? double(app->host.time().time()) : 0.0;
}

/// "1" when the game has a screen of that name, else "0".
EMSCRIPTEN_KEEPALIVE const char* dragrace_has_screen(const char* name) {
    return app && name && app->host.hasScreen(name) ? "1" : "0";
}

/// What this build contains, as JSON: {"renderer": bool, "audio": bool, "game": bool}.
EMSCRIPTEN_KEEPALIVE const char* dragrace_features() {
    bool renderer = false, audio = false, game = false;
#ifdef DRAGRACE_HAVE_RENDER_GL
    renderer = true;
#endif
#ifdef DRAGRACE_HAVE_AUDIO_AL
    audio = true;
#endif
#ifdef DRAGRACE_HAVE_GAME
    game = true;
#endif
    auto flag = [](bool b) { return b ? "true" : "false"; };
    app->reply = std::string("{\"renderer\":") + flag(renderer) + ",\"audio\":" + flag(audio) +
                 ",\"game\":" + flag(game) + "}";
    return app->reply.c_str();
}

/// The profile as a save file's text.
EMSCRIPTEN_KEEPALIVE const char* dragrace_export_save() {
    app->reply = app->store.exportText();
    return app->reply.c_str();
}

/// Replaces the profile with a save file's text; "" when done, else why not. The
/// screen is loaded again so nothing shows the old profile's values.
EMSCRIPTEN_KEEPALIVE const char* dragrace_import_save(const char* text) {
    app->reply = app->store.importText(text ? text : "");
    if (app->reply.empty() && !app->host.activeScreen().empty()) {
        std::string screen = app->host.activeScreen();
        app->host.loadScreen(screen);
    }
    return app->reply.c_str();
}

/// Starts the sound. Browsers let Web Audio run only from a user gesture, so the page
/// calls this from the first tap (see post.js); until then the game plays silently.
EMSCRIPTEN_KEEPALIVE void dragrace_audio_unlock() {
#ifdef DRAGRACE_HAVE_AUDIO_AL
    if (app && !app->audio.active()) app->audio.init();
#endif
    web_audio_suspend(app && app->hidden ? 1 : 0);
}

} // extern "C"

int main() {
    app = new WebApp();
    app->host.log().sink = [](const std::string& line) { std::printf("%s\n", line.c_str()); };

    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.antialias = EM_TRUE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    app->context = emscripten_webgl_create_context(kCanvas, &attrs);
    if (app->context <= 0) {
        web_show_fatal("This browser cannot show the game: it has no WebGL 2.");
        return 0;
    }
    emscripten_webgl_make_context_current(app->context);
    fitCanvas();

    app->store.load();
    app->host.setProfile(&app->store);
#ifdef DRAGRACE_HAVE_RENDER_GL
    if (!app->renderer.init()) {
        std::string why = "This browser cannot show the game: " + app->renderer.error();
        web_show_fatal(why.c_str());
        return 0;
    }
#endif
#ifdef DRAGRACE_HAVE_GAME
    registerGame(app->host);
    app->host.loadScreen(firstScreen());
#endif

    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(kCanvas, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onWindowMouseUp);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, onContextRestored);

    emscripten_request_animation_frame_loop(frame, nullptr);
    return 0;
}
