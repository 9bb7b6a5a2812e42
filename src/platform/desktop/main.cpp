// dragrace: the desktop game. Opens an SDL2 window with an OpenGL ES 3 context,
// runs the frame loop (events -> host.tick -> sound -> draw -> swap), turns mouse,
// fingers and keys into the host's input, and offers a few developer options.
//
// Players start it without arguments. Developers:
//   --frames N        run N frames (1/60 s of game time each) and print frame figures
//   --screenshot FILE save a PNG of the last frame (after --frames N, 60 by default)
//   --screen NAME     start on that screen instead of the first one
//   --playtest SCRIPT play a playtest script first (see tools/playtest), then draw
//                     --frames N frames (1 by default) and take the screenshot
//   --record-audio WAV  mix the sound through OpenAL's loopback device, 1/60 s per
//                     frame, and write it to WAV (scripts/record-race-audio.sh)
//   --telemetry CSV   one row per frame: the cars' revs, gears and speeds
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "audio/AudioBackend.h"
#include "audio/WavFile.h"
#include "content/Game.h"
#include "gl/Renderer.h"
#include "host/Host.h"
#include "vehicle/Car.h"
#if defined(DRAGRACE_HAVE_PROFILE_FILE)
#include "file/FileProfileStore.h"
#endif
#if defined(DRAGRACE_HAVE_PLAYTEST)
#include <fstream>
#include <iostream>
#include <sstream>

#include "profile/ProfileCodec.h"
#include "playtest/Playtest.h"
#endif

namespace {

struct Options {
    int frames = -1;        ///< run this many frames then quit; -1 plays until closed
    std::string screenshot; ///< PNG written from the last frame
    std::string screen;     ///< first screen (developer)
    std::string playtest;   ///< script played before the frames are drawn
    std::string record;     ///< WAV the mixed sound is written to
    std::string telemetry;  ///< CSV of the cars, one row per frame
};

void usage(std::FILE* to) {
    std::fprintf(
        to,
        "usage: dragrace [--frames N] [--screenshot FILE] [--screen NAME] [--playtest SCRIPT]\n"
        "                [--record-audio WAV] [--telemetry CSV]\n"
        "  --frames N         run N frames of 1/60 s, print frame_ms_median/p99/max and draw_calls\n"
        "  --screenshot FILE  save the last frame as a PNG (after --frames N, 60 if not given)\n"
        "  --screen NAME      start on the named screen\n"
        "  --playtest SCRIPT  play a playtest script, then draw --frames N frames (1 if not given)\n"
        "  --record-audio WAV mix the sound of the run (1/60 s per frame) into a 48 kHz stereo WAV\n"
        "  --telemetry CSV    write frame,time_s,screen and each car's rpm,gear,kmh,throttle per frame\n");
}

/// Parses the command line; returns false on a bad argument.
bool parse(int argc, char** argv, Options& o, bool& help) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return !out.empty();
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (*end != '\0' || n <= 0 || n > 10'000'000) return false;
            o.frames = int(n);
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--screen") {
            if (!value(o.screen)) return false;
        } else if (a == "--playtest") {
            if (!value(o.playtest)) return false;
        } else if (a == "--record-audio") {
            if (!value(o.record)) return false;
        } else if (a == "--telemetry") {
            if (!value(o.telemetry)) return false;
        } else {
            return false;
        }
    }
    if (!o.playtest.empty() && o.frames < 0) o.frames = 1;
    if ((!o.record.empty() || !o.telemetry.empty()) && o.frames < 0) o.frames = 60;
    if (!o.screenshot.empty() && o.frames < 0) o.frames = 60;
    return true;
}

/// A keyboard shortcut that holds down one of the race screen's on-screen buttons.
struct KeyButton {
    SDL_Keycode key;
    const char* object;
    host::Ref<host::Button> held;
};

void pressKey(host::Host& h, KeyButton& k) {
    if (k.held) return;
    host::GameObject* o = h.find(k.object);
    if (!o || !o->activeInHierarchy()) return;
    host::Button* b = o->getComponent<host::Button>();
    if (!b || !b->enabled || !b->interactable) return;
    h.invoke([b] { b->press(); });
    k.held = host::Ref<host::Button>(b);
}

void releaseKey(host::Host& h, KeyButton& k) {
    if (host::Button* b = k.held.get()) h.invoke([b] { b->release(); });
    k.held = nullptr;
}

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    size_t i = size_t(std::clamp(q * double(v.size() - 1) + 0.5, 0.0, double(v.size() - 1)));
    return v[i];
}

bool saveScreenshot(const std::string& path, int w, int h) {
    std::vector<std::uint8_t> rgba;
    if (!gl::Renderer::readPixels(w, h, rgba)) return false;
    std::vector<std::uint8_t> rgb(size_t(w) * size_t(h) * 3);
    for (size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) {
        rgb[j] = rgba[i];
        rgb[j + 1] = rgba[i + 1];
        rgb[j + 2] = rgba[i + 2];
    }
    return stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3) != 0;
}

/// The player's and the opponent's car, one CSV row per frame.
struct Telemetry {
    std::FILE* file = nullptr;
    std::int64_t frame = 0;
    explicit Telemetry(const std::string& path) {
        if (path.empty()) return;
        file = std::fopen(path.c_str(), "w");
        if (file)
            std::fputs("frame,time_s,screen,rpm,gear,kmh,throttle,opponent_rpm,opponent_gear,opponent_kmh\n",
                       file);
    }
    ~Telemetry() {
        if (file) std::fclose(file);
    }
    void row(host::Host& h) {
        if (!file) return;
        auto car = [&](const char* tag) -> const Car* {
            host::GameObject* o = h.findWithTag(tag);
            return o ? o->getComponent<Car>() : nullptr;
        };
        const Car* p = car("Player");
        const Car* e = car("Enemy");
        std::fprintf(file, "%lld,%.5f,%s,%d,%d,%d,%.2f,%d,%d,%d\n", static_cast<long long>(frame),
                     double(frame) / 60.0, h.activeScreen().c_str(), p ? p->GetCurrentRPM() : 0,
                     p ? p->GetCurrentGearActual() : 0, p ? p->GetCurrentSpeedKMH() : 0,
                     p ? p->GetControlsThrottle() : 0.0, e ? e->GetCurrentRPM() : 0,
                     e ? e->GetCurrentGearActual() : 0, e ? e->GetCurrentSpeedKMH() : 0);
        ++frame;
    }
};

} // namespace

int main(int argc, char** argv) {
    const auto launched = std::chrono::steady_clock::now();
    Options opt;
    bool help = false;
    if (!parse(argc, argv, opt, help)) {
        usage(stderr);
        return 2;
    }
    if (help) {
        usage(stdout);
        return 0;
    }

    host::Host game;
    game.log().sink = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    registerGame(game);
    std::string first = opt.screen.empty() ? std::string(firstScreen()) : opt.screen;
    if (!game.hasScreen(first)) {
        std::fprintf(stderr, "dragrace: no screen named '%s'\n", first.c_str());
        usage(stderr);
        return 2;
    }

#if defined(DRAGRACE_HAVE_PLAYTEST)
    std::vector<playtest::Command> script;
    if (!opt.playtest.empty()) {
        std::ifstream file(opt.playtest, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        std::vector<playtest::ScriptError> errors;
        if (!file) {
            std::fprintf(stderr, "dragrace: cannot read the playtest script '%s'\n", opt.playtest.c_str());
            return 2;
        }
        if (!playtest::parseScript(text.str(), script, errors)) {
            for (const playtest::ScriptError& e : errors)
                std::fprintf(stderr, "dragrace: %s: line %d: %s\n", opt.playtest.c_str(), e.line,
                             e.message.c_str());
            return 2;
        }
        game.random().reseed(1); // the same draws as the headless playtest tool
    }
#else
    if (!opt.playtest.empty()) {
        std::fprintf(stderr, "dragrace: this build has no playtest runner\n");
        return 2;
    }
#endif

#if defined(DRAGRACE_HAVE_PROFILE_FILE)
    // The player's saved profile. Developer runs (--frames) keep to memory unless a
    // profile path is given, so test runs never touch a player's save.
    std::unique_ptr<FileProfileStore> profile;
    const char* chosen = std::getenv("DRAGRACE_PROFILE");
    if (opt.frames < 0 || (chosen && *chosen)) {
        std::string path = FileProfileStore::defaultPath();
        if (!path.empty()) profile = std::make_unique<FileProfileStore>(path, &game.log());
    }
    if (profile) game.setProfile(profile.get());
#endif

    // GLES through EGL works on desktops and under Xvfb with Mesa alike.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // fingers arrive as touches only
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "dragrace: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_Window* window =
        SDL_CreateWindow("Drag Race", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "dragrace: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        std::fprintf(stderr, "dragrace: no OpenGL ES 3.0 context: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_SetWindowMinimumSize(window, 480, 270);

    gl::Renderer renderer;
    if (!renderer.init()) {
        std::fprintf(stderr, "dragrace: renderer: %s\n", renderer.error().c_str());
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    al::AudioBackend audio;
    // A recording mixes through the loopback device, exactly one frame of sound per
    // frame of the game, as fast as the game runs; otherwise the sound card plays.
    constexpr int kRecordRate = 48000;
    al::WavFile recording;
    recording.sampleRate = kRecordRate;
    if (!opt.record.empty() && !audio.initLoopback(kRecordRate)) {
        std::fprintf(stderr, "dragrace: this OpenAL has no loopback device to record with\n");
        return 1;
    }
    if (opt.record.empty()) audio.init(); // no device: the game plays silently
    Telemetry telemetry(opt.telemetry);
    if (!opt.telemetry.empty() && !telemetry.file) {
        std::fprintf(stderr, "dragrace: cannot write %s\n", opt.telemetry.c_str());
        return 1;
    }
    // After every tick: the sound follows the scene; a recording takes this frame's share.
    auto afterTick = [&] {
        audio.update(game);
        telemetry.row(game);
        if (!opt.record.empty()) {
            size_t at = recording.samples.size();
            recording.samples.resize(at + 2 * kRecordRate / 60);
            audio.render(recording.samples.data() + at, kRecordRate / 60);
        }
    };

    int drawW = 0, drawH = 0, winW = 0, winH = 0;
    auto refreshSize = [&] {
        SDL_GL_GetDrawableSize(window, &drawW, &drawH);
        SDL_GetWindowSize(window, &winW, &winH);
        game.setScreenSize(drawW, drawH);
    };
    refreshSize();
    int scriptStatus = 0;
#if defined(DRAGRACE_HAVE_PLAYTEST)
    if (!opt.playtest.empty()) {
        // The script plays the game as the headless tool does (frames of 1/60 s, no
        // drawing); then the loop below draws the scene it left for the picture.
        auto dump = [&] {
#if defined(DRAGRACE_HAVE_PROFILE_FILE)
            if (profile) return ProfileCodec::encode(profile->memory().values());
#endif
            return ProfileCodec::encode(game.memoryProfile().values());
        };
        playtest::Runner runner(game, std::cout, std::cerr, dump);
        runner.afterTick = afterTick;
        runner.start(first);
        scriptStatus = runner.run(script);
        std::cout.flush();
    } else {
        game.loadScreen(first);
    }
#else
    game.loadScreen(first);
#endif

    const bool devRun = opt.frames > 0;
    int swapInterval = -100;
    auto applyFrameRate = [&] {
        // -1: follow the display (vsync). A developer run goes as fast as it can.
        int want = devRun ? 0 : game.settings().targetFrameRate > 0 ? 0 : 1;
        if (want != swapInterval) {
            if (SDL_GL_SetSwapInterval(want) != 0 && want == 1) SDL_GL_SetSwapInterval(0);
            swapInterval = want;
        }
    };

    // Pixels for the host: origin at the bottom left, y up, in drawable (high-DPI) pixels.
    auto toPixels = [&](int x, int y) {
        float sx = winW > 0 ? float(drawW) / float(winW) : 1.0f,
              sy = winH > 0 ? float(drawH) / float(winH) : 1.0f;
        return host::Vec2{float(x) * sx, float(drawH) - float(y) * sy};
    };
    std::map<SDL_FingerID, int> fingers;
    auto fingerId = [&](SDL_FingerID f, bool create) {
        auto it = fingers.find(f);
        if (it != fingers.end()) return it->second;
        if (!create) return -1;
        int id = 0;
        for (bool taken = true; taken; ++id) {
            taken = false;
            for (auto& [k, v] : fingers)
                if (v == id) taken = true;
            if (!taken) break;
        }
        fingers[f] = id;
        return id;
    };
    KeyButton keys[] = {{SDLK_SPACE, "PlayerPressGas", {}},
                        {SDLK_UP, "PlayerPressShiftUp", {}},
                        {SDLK_DOWN, "PlayerPressShiftDown", {}}};
    auto releaseAllKeys = [&] {
        for (KeyButton& k : keys) releaseKey(game, k);
    };

    // Developer runs end after a fixed number of frames. A scripted playtest plugs in
    // here: it drives input each frame and answers true once its script has ended.
    std::function<bool(host::Host&, int)> devFinished = [&](host::Host&, int frame) {
        return frame >= opt.frames;
    };

    std::vector<double> frameMs, updateMs, wallMs;
    std::vector<int> drawCalls;
    bool running = true, hidden = false;
    int frame = 0;
    int exitCode = scriptStatus;
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT:
                running = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    refreshSize();
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    hidden = true;
                    releaseAllKeys();
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_EXPOSED:
                    hidden = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    releaseAllKeys(); // no gas stuck on while the player is elsewhere
                    break;
                default:
                    break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    game.input().pointerDown(toPixels(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    game.input().pointerUp(toPixels(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    game.input().pointerMove(toPixels(e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN:
                game.input().touchDown(fingerId(e.tfinger.fingerId, true),
                                       {e.tfinger.x * float(drawW), (1.0f - e.tfinger.y) * float(drawH)});
                break;
            case SDL_FINGERMOTION:
                if (int id = fingerId(e.tfinger.fingerId, false); id >= 0)
                    game.input().touchMove(id,
                                           {e.tfinger.x * float(drawW), (1.0f - e.tfinger.y) * float(drawH)});
                break;
            case SDL_FINGERUP:
                if (int id = fingerId(e.tfinger.fingerId, false); id >= 0) {
                    game.input().touchUp(id,
                                         {e.tfinger.x * float(drawW), (1.0f - e.tfinger.y) * float(drawH)});
                    fingers.erase(e.tfinger.fingerId);
                }
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat)
                    for (KeyButton& k : keys)
                        if (k.key == e.key.keysym.sym) pressKey(game, k);
                break;
            case SDL_KEYUP:
                for (KeyButton& k : keys)
                    if (k.key == e.key.keysym.sym) releaseKey(game, k);
                break;
            default:
                break;
            }
        }
        if (!running) break;

        // Hidden or minimised: the game stands still (and silent) unless it asked to run on.
        bool paused = hidden && !devRun && !game.settings().runInBackground;
        audio.setSuspended(paused);
        if (paused) {
            SDL_WaitEventTimeout(nullptr, 100);
            last = Clock::now();
            continue;
        }
        applyFrameRate();

        Clock::time_point start = Clock::now();
        double dt = std::chrono::duration<double>(start - last).count();
        last = start;
        // Developer runs step exactly 1/60 s per frame so their pictures repeat;
        // players get real time, clamped so a stall does not fling the cars.
        dt = devRun ? 1.0 / 60.0 : std::clamp(dt, 0.0, 0.1);

        game.tick(dt);
        afterTick();
        Clock::time_point updated = Clock::now();
        renderer.draw(game, drawW, drawH);
        Clock::time_point worked = Clock::now();
        ++frame;
        if (devRun) {
            frameMs.push_back(std::chrono::duration<double, std::milli>(worked - start).count());
            updateMs.push_back(std::chrono::duration<double, std::milli>(updated - start).count());
            drawCalls.push_back(renderer.stats().drawCalls);
            if (devFinished(game, frame)) {
                if (!opt.screenshot.empty() && !saveScreenshot(opt.screenshot, drawW, drawH)) {
                    std::fprintf(stderr, "dragrace: could not write %s\n", opt.screenshot.c_str());
                    exitCode = 1;
                }
                running = false;
            }
        }
        SDL_GL_SwapWindow(window);
        if (frame == 1 && devRun)
            std::printf("startup_ms=%.3f\n",
                        std::chrono::duration<double, std::milli>(Clock::now() - launched).count());
        if (devRun) {
            // Let the GPU finish this frame before the next one is timed, so the figures
            // are the game's own work (update and draw submission), not the GPU's.
            gl::Renderer::finish();
            wallMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }

        int target = game.settings().targetFrameRate;
        if (!devRun && target > 0) {
            auto next = start + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(1.0 / target));
            std::this_thread::sleep_until(next);
        }
    }

    if (devRun) {
        std::vector<double> dc(drawCalls.begin(), drawCalls.end());
        std::printf("frames=%d\n", frame);
        std::printf("frame_ms_median=%.3f\n", percentile(frameMs, 0.5));
        std::printf("frame_ms_p99=%.3f\n", percentile(frameMs, 0.99));
        std::printf("frame_ms_max=%.3f\n",
                    frameMs.empty() ? 0.0 : *std::max_element(frameMs.begin(), frameMs.end()));
        std::printf("update_ms_median=%.3f\n", percentile(updateMs, 0.5));
        std::printf("frame_with_gpu_ms_median=%.3f\n", percentile(wallMs, 0.5));
        std::printf("draw_calls=%d\n", int(percentile(dc, 0.5)));
        std::printf("triangles=%d\n", renderer.stats().triangles);
        std::printf("batch_rebuilds=%d\n", renderer.stats().batchRebuilds);
        std::printf("screen=%s\n", game.activeScreen().c_str());
        std::printf("audio=%s\n", audio.active() ? "on" : "off");
    }

    if (!opt.record.empty() && !recording.save(opt.record)) {
        std::fprintf(stderr, "dragrace: could not write %s\n", opt.record.c_str());
        exitCode = 1;
    }
    releaseAllKeys();
#if defined(DRAGRACE_HAVE_PROFILE_FILE)
    if (profile) {
        profile->flush();
        game.setProfile(nullptr);
    }
#endif
    audio.shutdown();
    renderer.shutdown();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return exitCode;
}
