#include "DesktopApp.h"

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "Screenshot.h"
#include "content/Game.h"
#include "profile/GraphicsLevel.h"
#include "profile/ProfileCodec.h"
#if defined(DRAGRACE_HAVE_PROFILE_FILE)
#include "file/FileProfileStore.h"
#include "file/FileTextStore.h"
#else
class FileProfileStore {};
class FileTextStore {};
#endif

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

double millisBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

/// CPU time this thread has used, ms: what the frame cost the processor, without the
/// waits (a display server's reply, another program holding the core).
double threadCpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

} // namespace

DesktopApp::DesktopApp(Options options) : options_(std::move(options)) {
    recording_.sampleRate = kRecordRate;
}

DesktopApp::~DesktopApp() = default;

int DesktopApp::setUp() {
    game_.log().sink = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    registerGame(game_);
    firstScreen_ = options_.screen.empty() ? std::string(firstScreen()) : options_.screen;
    if (!game_.hasScreen(firstScreen_)) {
        std::fprintf(stderr, "dragrace: no screen named '%s'\n", firstScreen_.c_str());
        printUsage(stderr);
        return 2;
    }
    if (!options_.playtest.empty()) {
        if (!playtest_.load(options_.playtest)) return 2;
        game_.random().reseed(1); // the same draws as the headless playtest tool
    }

#if defined(DRAGRACE_HAVE_PROFILE_FILE)
    // The player's saved profile. Developer runs keep to memory unless a profile path
    // is given, so test runs never touch a player's save.
    const char* chosen = std::getenv("DRAGRACE_PROFILE");
    if (!options_.developerRun() || (chosen && *chosen)) {
        std::string path = FileProfileStore::defaultPath();
        if (!path.empty()) profile_ = std::make_unique<FileProfileStore>(path, &game_.log());
        // The replays beside it, in a file of their own (a second copy of the game on
        // the same profile keeps them in memory, as it does the profile).
        if (profile_ && !profile_->anotherCopyRunning())
            replays_ = std::make_unique<FileTextStore>(FileTextStore::besideProfile(profile_->target()));
    }
    if (profile_) game_.setProfile(profile_.get());
    if (replays_) game_.setReplayStore(replays_.get());
#endif

    if (!window_.open("Drag Race", options_.windowWidth, options_.windowHeight)) {
        std::fprintf(stderr, "dragrace: %s\n", window_.error().c_str());
        return 1;
    }
    if (!renderer_.init()) {
        std::fprintf(stderr, "dragrace: renderer: %s\n", renderer_.error().c_str());
        return 1;
    }
    // A recording mixes through the loopback device, exactly one frame of sound per
    // frame of the game, as fast as the game runs; otherwise the sound card plays.
    if (!options_.record.empty() && !audio_.initLoopback(kRecordRate)) {
        std::fprintf(stderr, "dragrace: this OpenAL has no loopback device to record with\n");
        return 1;
    }
    if (options_.record.empty()) audio_.init(); // no device: the game plays silently
    if (!options_.telemetry.empty() && !telemetry_.open(options_.telemetry)) {
        std::fprintf(stderr, "dragrace: cannot write %s\n", options_.telemetry.c_str());
        return 1;
    }
    game_.setScreenSize(window_.drawWidth, window_.drawHeight);

    if (!options_.playtest.empty()) {
        // The script plays the game first; the loop then draws the scene it left.
        exitCode_ = playtest_.play(
            game_, firstScreen_, [this] { return dumpProfile(); }, [this] { afterTick(); });
    } else {
        game_.loadScreen(firstScreen_);
    }
    return 0;
}

std::string DesktopApp::dumpProfile() {
#if defined(DRAGRACE_HAVE_PROFILE_FILE)
    if (profile_) return ProfileCodec::encode(profile_->memory().values());
#endif
    return ProfileCodec::encode(game_.memoryProfile().values());
}

void DesktopApp::afterTick() {
    audio_.update(game_);
    telemetry_.row(game_);
    if (!options_.record.empty()) {
        size_t at = recording_.samples.size();
        recording_.samples.resize(at + 2 * kRecordRate / 60);
        audio_.render(recording_.samples.data() + at, kRecordRate / 60);
    }
}

bool DesktopApp::handleEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (input_.translate(e, window_, game_.input())) continue;
        if (e.type == SDL_QUIT) return false;
        if (e.type == SDL_APP_WILLENTERBACKGROUND) saveNow(); // phones: a paused app may be ended unasked
        if (e.type != SDL_WINDOWEVENT) continue;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            window_.refreshSize();
            game_.setScreenSize(window_.drawWidth, window_.drawHeight);
            break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            hidden_ = true;
            SdlInput::releaseKeys(game_.input());
            saveNow(); // the player may not come back to this window
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_EXPOSED:
            hidden_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SdlInput::releaseKeys(game_.input());
            break;
        default:
            break;
        }
    }
    return true;
}

bool DesktopApp::frame() {
    const bool devRun = options_.developerRun();
    // Hidden or minimised: the game stands still (and silent) unless it asked to run on.
    bool paused = hidden_ && !devRun && !game_.settings().runInBackground;
    audio_.setSuspended(paused);
    if (paused) {
        SDL_WaitEventTimeout(nullptr, 100);
        clock_.restart();
        return true;
    }
    // Vsync unless the game asked for its own frame rate; a developer run goes flat out.
    window_.setSwapInterval(devRun || game_.settings().targetFrameRate > 0 ? 0 : 1);

    Clock::time_point start = Clock::now();
    const double cpuStart = devRun ? threadCpuMillis() : 0.0;
    // Developer runs step exactly 1/60 s per frame so their pictures repeat.
    double dt = devRun ? 1.0 / 60.0 : clock_.next(seconds(start));
    // Presses carry SDL's timestamps; the host places them within this frame by it.
    if (!devRun) game_.input().setPlatformNow(SdlInput::now());
    game_.tick(dt);
    afterTick();
    GraphicsLevel::Apply(game_.profile(), game_.settings());
    Clock::time_point updated = Clock::now();
    renderer_.draw(game_, window_.drawWidth, window_.drawHeight);
    Clock::time_point worked = Clock::now();
    const double cpuMs = devRun ? threadCpuMillis() - cpuStart : 0.0;
    ++frames_;
    bool more = true;
    if (devRun && frames_ >= options_.frames) {
        if (!options_.screenshot.empty() &&
            !saveScreenshot(options_.screenshot, window_.drawWidth, window_.drawHeight)) {
            std::fprintf(stderr, "dragrace: could not write %s\n", options_.screenshot.c_str());
            exitCode_ = 1;
        }
        more = false;
    }
    window_.swap();
    if (devRun && frames_ == 1) std::printf("startup_ms=%.3f\n", millisBetween(launched_, Clock::now()));
    if (devRun) {
        // Let the GPU finish this frame before the next one is timed, so the figures
        // are the game's own work (update and draw submission), not the GPU's.
        gl::Renderer::finish();
        stats_.add({millisBetween(start, worked), millisBetween(start, updated),
                    millisBetween(start, Clock::now()), renderer_.stats().drawCalls, cpuMs});
    }

    int target = game_.settings().targetFrameRate;
    if (!devRun && target > 0)
        std::this_thread::sleep_until(
            start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target)));
    return more;
}

int DesktopApp::run() {
    while (handleEvents() && frame()) {}
    if (options_.developerRun()) {
        const gl::RenderStats& r = renderer_.stats();
        stats_.write(stdout, {r.triangles, r.batchRebuilds, game_.activeScreen(), audio_.active()});
    }
    if (!options_.record.empty() && !recording_.save(options_.record)) {
        std::fprintf(stderr, "dragrace: could not write %s\n", options_.record.c_str());
        exitCode_ = 1;
    }
    // A run whose progress did not reach the file ends with status 1 (the notice told
    // the player; this tells a script).
    if (!saveNow() && exitCode_ == 0) exitCode_ = 1;
    return exitCode_;
}

bool DesktopApp::saveNow() {
#if defined(DRAGRACE_HAVE_PROFILE_FILE)
    if (profile_ && !profile_->flush()) {
        std::fprintf(stderr, "dragrace: this run's progress is not saved in %s\n",
                     profile_->target().c_str());
        return false;
    }
#endif
    return true;
}

void DesktopApp::tearDown() {
#if defined(DRAGRACE_HAVE_PROFILE_FILE)
    if (profile_) {
        profile_->flush();
        game_.setProfile(nullptr);
    }
    if (replays_) {
        replays_->waitForWrites();
        game_.setReplayStore(nullptr);
    }
#endif
    audio_.shutdown();
    renderer_.shutdown();
    window_.close();
}

} // namespace desktop
