#include "menus/SettingsMenu.h"

#include <cmath>
#include <string>

std::string SettingsMenu::ValueText(const PlayerSettings::SettingRow& row, std::int32_t value) {
    if (row.valueNames.empty() && row.floatStep > 0.0f)
        return std::to_string(std::lround(double(value) * double(row.floatStep) * 100.0)) + "%";
    return PlayerSettings::valueName(row, value);
}

void SettingsMenu::onFrame() {
    const host::ProfileStore& profile = host().profile();
    for (Line& line : lines) {
        if (!line.row) continue;
        const std::int32_t value = PlayerSettings::read(profile, *line.row);
        if (host::Text* t = line.valueText.get()) t->text = ValueText(*line.row, value);
        for (size_t i = 0; i < line.choices.size(); ++i)
            if (host::Button* b = line.choices[i].get())
                if (auto* image = b->gameObject().getComponent<host::Image>())
                    image->color = std::int64_t(i) + line.row->minValue == value ? chosenColor : otherColor;
        // A step that would go past an end shows as locked.
        if (host::Button* b = line.lower.get()) b->interactable = value > line.row->minValue;
        if (host::Button* b = line.raise.get()) b->interactable = value < line.row->maxValue;
    }
}

void SettingsMenu::Choose(const PlayerSettings::SettingRow& row, std::int32_t value) {
    PlayerSettings::write(host().profile(), row, value);
}

void SettingsMenu::Step(const PlayerSettings::SettingRow& row, std::int32_t steps) {
    PlayerSettings::step(host().profile(), row, steps);
}

void SettingsMenu::remapRefs(const host::CloneMap& map) {
    for (Line& line : lines) {
        map(line.valueText);
        for (auto& b : line.choices) map(b);
        map(line.lower);
        map(line.raise);
    }
}
