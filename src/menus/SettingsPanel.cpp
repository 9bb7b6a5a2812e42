/*
 * Shows the stored value of each setting as text and moves a setting to its next value on request.
 * The profile is the only store: Cycle changes it there, and refresh reads it back into the texts.
 */
#include "menus/SettingsPanel.h"

#include <iterator>

#include "host/Host.h"
#include "profile/PlayerSettings.h"

void SettingsPanel::onFrame() {
    if (host::GameObject* p = panel.get(); p && p->activeInHierarchy()) refresh();
}

void SettingsPanel::Open() {
    if (host::GameObject* p = panel.get()) p->setActive(true);
    refresh();
}

void SettingsPanel::Close() {
    if (host::GameObject* p = panel.get()) p->setActive(false);
}

void SettingsPanel::Cycle(int row) {
    // An index outside the table is ignored; kRows is indexed unchecked below.
    if (row < 0 || row >= static_cast<int>(std::size(PlayerSettings::kRows))) return;
    PlayerSettings::cycle(host().profile(), *PlayerSettings::kRows[static_cast<std::size_t>(row)]);
    refresh();
}

void SettingsPanel::refresh() {
    // Stops at the shorter list, so surplus texts or rows are skipped.
    for (std::size_t i = 0; i < values.size() && i < std::size(PlayerSettings::kRows); ++i)
        if (host::Text* t = values[i].get()) {
            const PlayerSettings::SettingRow& row = *PlayerSettings::kRows[i];
            t->text = PlayerSettings::valueName(row, PlayerSettings::read(host().profile(), row));
        }
}

void SettingsPanel::remapRefs(const host::CloneMap& map) {
    map(panel);
    for (auto& v : values) map(v);
}
