// The desktop game put together: the host with the game's screens, the profile file,
// the window, the renderer and the sound, and the frame loop that drives them
// (events, host tick, sound, draw, swap). A developer run (--frames N) steps exactly
// 1/60 s per frame, runs as fast as it can, and prints its frame figures at the end;
// it may record the mixed sound (--record-audio) and the cars (--telemetry).
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "FrameStats.h"
#include "Options.h"
#include "PlaytestStart.h"
#include "SdlInput.h"
#include "SdlWindow.h"
#include "Telemetry.h"
#include "audio/AudioBackend.h"
#include "audio/WavFile.h"
#include "gl/Renderer.h"
#include "host/FrameClock.h"
#include "host/Host.h"

class FileProfileStore;
class FileTextStore;

namespace desktop {

class DesktopApp {
public:
    explicit DesktopApp(Options options);
    ~DesktopApp();

    /// Registers the game, reads the profile, opens the window, starts the renderer and
    /// the sound and shows the first screen (or plays the playtest script). 0 when the
    /// game can run, else the exit status (2 for a bad request, 1 when it cannot run).
    int setUp();
    /// The frame loop, until the window closes or a developer run has drawn its
    /// frames; returns the exit status.
    int run();
    /// Saves the profile and closes everything setUp() opened.
    void tearDown();

private:
    /// Handles the waiting events; false once the window was closed.
    bool handleEvents();
    /// Runs and draws one frame; false when the run is over.
    bool frame();
    /// After every tick: the sound follows the scene, the telemetry takes a row and a
    /// recording this frame's share of the sound.
    void afterTick();
    /// Saves at once what the profile's schedule has not written yet (hidden, minimised,
    /// sent to the background, the end of the run); false when the progress is not kept.
    bool saveNow();
    std::string dumpProfile();

    /// Sample rate of a recording, Hz.
    static constexpr int kRecordRate = 48000;

    std::chrono::steady_clock::time_point launched_ = std::chrono::steady_clock::now();
    Options options_;
    std::string firstScreen_;
    host::Host game_;
    std::unique_ptr<FileProfileStore> profile_;
    std::unique_ptr<FileTextStore> replays_; ///< the replays beside the profile
    PlaytestStart playtest_;
    SdlWindow window_;
    SdlInput input_;
    gl::Renderer renderer_;
    al::AudioBackend audio_;
    al::WavFile recording_;
    Telemetry telemetry_;
    host::FrameClock clock_;
    FrameStats stats_;
    bool hidden_ = false;
    int frames_ = 0;
    int exitCode_ = 0;
};

} // namespace desktop
