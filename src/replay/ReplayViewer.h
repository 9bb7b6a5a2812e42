// "Watch replay" on the results screen: the race just run plays again over the results,
// on the strip, from its recording. The recording is re-run headless on the game's own
// Race and Car (replay/ReplayRun), so what plays is exactly the race: both cars are
// shown as the re-run had them step by step (Car::ShowRecorded), and the HUD shows
// their recorded RPM, speed and gear. A tap on CAMERA moves to the next camera (the
// screen's ReplayCamera rows), a button toggles slow motion, the music pauses while it
// plays, and at the end (or on RESULTS) the results come back as they were.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "host/Component.h"
#include "host/Ref.h"
#include "host/Render.h"
#include "host/Ui.h"
#include "race/RaceRecording.h"
#include "replay/ReplayCamera.h"
#include "replay/ReplayRun.h"

class Car;

class ReplayViewer : public host::ComponentOf<ReplayViewer> {
public:
    /// Slow motion plays at this share of the race's own pace.
    static constexpr double kSlowMotion = 0.25;
    /// Seconds the last picture stays before the results come back.
    static constexpr double kHoldAtEnd = 1.5;
    /// Seconds of the countdown shown before the start.
    static constexpr double kLeadIn = 1.0;

    // --- Set in the screen ---------------------------------------------------------
    /// Hidden while the replay plays (the results' panels and buttons).
    std::vector<host::Ref<host::GameObject>> hideWhileWatching;
    /// The replay's HUD, shown while it plays.
    host::Ref<host::GameObject> hud;
    host::Ref<host::Text> rpmText, speedText, gearText, timeText, cameraText, slowText;
    /// Greyed out when there is no replay of the last race.
    host::Ref<host::Button> watchButton;
    /// Builds the strip and the finish line for a race of that many metres under one root.
    host::GameObject& (*buildStage)(host::Host&, float raceLength) = nullptr;
    /// The paints by index, the player's and the rival's.
    std::array<std::shared_ptr<host::Material>, 6> playerPaints, rivalPaints;
    /// The cameras a tap goes through (the screen's rows).
    std::vector<ReplayCamera> cameras;
    /// Speed shown in mph instead of km/h.
    bool mph = false;

    // --- While it plays ------------------------------------------------------------
    bool watching = false;
    bool slowMotion = false;
    std::size_t cameraIndex = 1; ///< a row of `cameras`: starts on the second (the side view)
    /// Where playback stands, in fixed steps from the race's set-up (between two samples).
    double cursor = 0.0;
    RaceRecording replay;
    ReplayRun run;

    void Watch();
    void Close();
    void NextCamera();
    void ToggleSlowMotion();

    /// The two cars as shown now (tests).
    Car* PlayerCar() const;
    Car* OpponentCar() const;

    void onBegin() override;
    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;

private:
    /// Which of the hidden objects were shown, to show just those again.
    std::vector<char> wasActive_; // a byte each: vector<bool>'s bit code is 1 KB of the browser download
    void show(double at);
    host::Ref<host::GameObject> stage_, player_, opponent_, camera_;
    double held_ = 0.0;
    /// The first step on which the player's car had moved, for the launch view.
    std::size_t launchStep_ = 0;
};
