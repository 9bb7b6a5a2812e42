// What the page calls (post.js and page.js, as window.dragrace): the buttons on screen
// and the screen's name for tests, the game clock, what the build contains, the save's
// export and import, and the sound's start on the first gesture. Texts returned stay
// valid until the next call.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "WebApp.h"
#include "host/DecimalText.h"
#include "replay/ReplayLibrary.h"

namespace {

using web::WebApp;

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            out += "\\u" + host::hexText(c, 4);
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

const char* replyWith(std::string text) {
    static std::string none;
    if (!WebApp::current) return (none = std::move(text)).c_str();
    WebApp::current->reply = std::move(text);
    return WebApp::current->reply.c_str();
}

} // namespace

extern "C" {

/// The buttons on screen now, as JSON: [{name, x, y, w, h, interactable, covered}] in CSS
/// pixels from the canvas's top left corner; `covered` when something lies over its
/// centre (a popup), so a finger there would not reach it. Tests use it to find where to tap.
EMSCRIPTEN_KEEPALIVE const char* dragrace_buttons() {
    WebApp* app = WebApp::current;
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
            out += first ? "" : ",";
            out += "{\"name\":" + jsonString(o->name) + ",\"x\":" + host::fixedText(lo.x * k, 2) +
                   ",\"y\":" + host::fixedText(app->cssHeight - hi.y * k, 2) +
                   ",\"w\":" + host::fixedText((hi.x - lo.x) * k, 2) +
                   ",\"h\":" + host::fixedText((hi.y - lo.y) * k, 2) +
                   ",\"interactable\":" + (b->interactable && b->enabled ? "true" : "false") +
                   ",\"covered\":" + (app->host.reachable(*b) ? "false" : "true") + "}";
            first = false;
        }
    }
    out += "]";
    return replyWith(out);
}

EMSCRIPTEN_KEEPALIVE const char* dragrace_screen() {
    return WebApp::current ? WebApp::current->host.activeScreen().c_str() : "";
}

/// The game clock in seconds (tests pace their taps by game time, not wall time).
EMSCRIPTEN_KEEPALIVE double dragrace_game_time() {
    return WebApp::current ? double(WebApp::current->host.time().time()) : 0.0;
}

/// "1" when the game has a screen of that name, else "0".
EMSCRIPTEN_KEEPALIVE const char* dragrace_has_screen(const char* name) {
    return WebApp::current && name && WebApp::current->host.hasScreen(name) ? "1" : "0";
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
    return replyWith(std::string("{\"renderer\":") + flag(renderer) + ",\"audio\":" + flag(audio) +
                     ",\"game\":" + flag(game) + "}");
}

/// The profile as a save file's text.
EMSCRIPTEN_KEEPALIVE const char* dragrace_export_save() {
    return replyWith(WebApp::current ? WebApp::current->store.exportText() : "");
}

/// Replaces the profile with a save file's text; "" when done, else why not. The
/// screen is loaded again so nothing shows the old profile's values.
EMSCRIPTEN_KEEPALIVE const char* dragrace_import_save(const char* text) {
    WebApp* app = WebApp::current;
    if (!app) return replyWith("the game has not started");
    app->reply = app->store.importText(text ? text : "");
    if (app->reply.empty() && !app->host.activeScreen().empty()) {
        std::string screen = app->host.activeScreen();
        app->host.loadScreen(screen);
    }
    return app->reply.c_str();
}

/// The string of the text on the object named `name` on the screen now, or "" (tests
/// read the gear and the results as a player reads them).
EMSCRIPTEN_KEEPALIVE const char* dragrace_text(const char* name) {
    WebApp* app = WebApp::current;
    if (!app || !name) return replyWith("");
    host::GameObject* o = app->host.find(name);
    host::Text* t = o ? o->getComponent<host::Text>() : nullptr;
    return replyWith(t ? t->text : "");
}

/// Why the last import was refused, in the player's words; "" after one that succeeded.
EMSCRIPTEN_KEEPALIVE const char* dragrace_import_problem() {
    return replyWith(WebApp::current ? WebApp::current->store.importProblem() : "");
}

/// Opens the game's settings screen (the page menu's Settings); "1" when it did.
EMSCRIPTEN_KEEPALIVE const char* dragrace_open_settings() {
    WebApp* app = WebApp::current;
    if (!app || !app->host.hasScreen("Settings")) return "0";
    app->host.loadScreen("Settings");
    return "1";
}

/// The replays kept (the last races and each best run) as a file's text, for export.
EMSCRIPTEN_KEEPALIVE const char* dragrace_export_replays() {
    WebApp* app = WebApp::current;
    std::string text, problem;
    if (app) app->replays.read(text, problem);
    return replyWith(text);
}

/// Replaces the replays kept with a replays file's text; "" when done, else why not
/// (a file that is not a valid replays file changes nothing).
EMSCRIPTEN_KEEPALIVE const char* dragrace_import_replays(const char* text) {
    WebApp* app = WebApp::current;
    if (!app) return replyWith("the game has not started");
    ReplayLibrary lib;
    std::string error;
    if (!ReplayLibrary::Decode(text ? text : "", lib, error))
        return replyWith("not a replays file: " + error);
    lib.Save(app->replays);
    // The map's time trial reads the replays when it opens.
    if (app->host.activeScreen() == "Map") app->host.loadScreen("Map");
    return replyWith("");
}

/// Starts the sound. Browsers let Web Audio run only from a user gesture, so the page
/// calls this from the first tap (see post.js); until then the game plays silently.
EMSCRIPTEN_KEEPALIVE void dragrace_audio_unlock() {
    if (WebApp::current) WebApp::current->unlockAudio();
}

} // extern "C"
