// The settings panel of the map: one row per setting of the player's settings table
// (PlayerSettings::kRows), each with its name, a button showing the stored value that a
// tap moves on to the next one, and a line saying what it does. The profile holds the
// values; the panel reads them again every frame it is open.
#pragma once

#include <vector>

#include "host/Component.h"
#include "host/Ref.h"
#include "host/Ui.h"

class SettingsPanel : public host::ComponentOf<SettingsPanel> {
public:
    /// The panel's root; the screen makes it hidden, Open shows it.
    host::Ref<host::GameObject> panel;
    /// The value shown on each row's button, in the table's order.
    std::vector<host::Ref<host::Text>> values;

    void onFrame() override;
    /// Bound to the map's SETTINGS and the panel's CLOSE buttons.
    void Open();
    void Close();
    /// Moves setting `row` of the table to its next value.
    void Cycle(int row);

    void remapRefs(const host::CloneMap& map) override;

private:
    void refresh();
};
