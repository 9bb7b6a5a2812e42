// The settings screen's component: one line per row of the settings table, each with
// its value's text and its buttons (one per named value, or a lower and a raise button
// for a level). A button writes the profile at once; every frame the texts and the
// marks follow the profile, which stays the authority.
#pragma once

#include <cstdint>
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

    void onFrame() override;
    void remapRefs(const host::CloneMap& map) override;

    /// Stores `value` for `row` (clamped into its range).
    void Choose(const PlayerSettings::SettingRow& row, std::int32_t value);
    /// Moves a level by `steps`, stopping at its ends.
    void Step(const PlayerSettings::SettingRow& row, std::int32_t steps);

    /// "70%" for a level, the value's name for a choice.
    static std::string ValueText(const PlayerSettings::SettingRow& row, std::int32_t value);
};
