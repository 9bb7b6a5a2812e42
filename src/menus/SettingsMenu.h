// The settings screen's component: one line per row of the settings table, each with
// its value's text and its buttons (one per named value, or a lower and a raise button
// for a level). A button writes the profile at once; every frame the texts and the
// marks follow the profile, which stays the authority.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/Host.h"
#include "profile/PlayerSettings.h"

class SettingsMenu : public host::ComponentOf<SettingsMenu> {
public:
    /// What the screen shows of one setting.
    struct Line {
        const PlayerSettings::SettingRow* row = nullptr;
        /// The value in words ("mph", "70%"); may be absent.
        host::Ref<host::Text> valueText;
        /// One button per value from the row's minimum up (named values only).
        std::vector<host::Ref<host::Button>> choices;
        /// Step buttons of a level; may be absent.
        host::Ref<host::Button> lower, raise;
    };
    std::vector<Line> lines;
    /// Colours of a value's button: the chosen one, and the others.
    host::Color chosenColor = host::Color::white();
    host::Color otherColor = host::Color::white();

    // --- Reset progress, behind a confirmation ---------------------------------------
    /// The confirmation (hidden until ResetProgress), what it says is lost, its export
    /// button (shown where the store can export) and the line that says how it went.
    host::Ref<host::GameObject> resetPanel;
    host::Ref<host::Text> resetText, resetResult;
    host::Ref<host::Button> exportButton;

    void onFrame() override;

    /// Opens the confirmation, naming what a reset loses.
    void ResetProgress();
    /// Closes it; nothing changes.
    void CancelResetProgress();
    /// Hands the save to the player first (the browser's download).
    void ExportBeforeReset();
    /// Replaces the profile with one holding only the settings, starts the run afresh
    /// and opens the map (a fresh start: the first-start money is paid again). A store
    /// that refuses keeps everything and says why.
    void ConfirmResetProgress();

    /// What a reset of `profile` loses, in the player's words.
    static std::string WhatIsLost(const host::ProfileStore& profile);
    /// The profile after a reset: only the settings of `profile`.
    static host::ProfileValues KeptByReset(const host::ProfileStore& profile);
    void remapRefs(const host::CloneMap& map) override;

    /// Stores `value` for `row` (clamped into its range).
    void Choose(const PlayerSettings::SettingRow& row, std::int32_t value);
    /// Moves a level by `steps`, stopping at its ends.
    void Step(const PlayerSettings::SettingRow& row, std::int32_t steps);

    /// "70%" for a level, the value's name for a choice.
    static std::string ValueText(const PlayerSettings::SettingRow& row, std::int32_t value);
};
