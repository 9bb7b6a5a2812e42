/*
 * Shows the player's settings, changes them, and resets the player's progress. onFrame redraws
 * each line from the profile, so Choose and Step only write and the new value appears at the next
 * redraw. The reset takes two steps: ResetProgress fills and opens a panel saying what would be
 * lost, and ConfirmResetProgress replaces the profile with one that holds just the settings, then
 * clears the shared state and loads the map.
 */
#include "menus/SettingsMenu.h"

#include <climits>
#include <cmath>
#include <string>

#include "menus/OwnedCars.h"
#include "profile/ProfileKeys.h"
#include "state/CrossScreen.h"

std::string SettingsMenu::ValueText(const PlayerSettings::SettingRow& row, std::int32_t value) {
    if (row.valueNames.empty() && row.floatStep > 0.0f)
        return std::to_string(std::lround(double(value) * double(row.floatStep) * 100.0)) + "%";
    return PlayerSettings::valueName(row, value);
}

void SettingsMenu::onFrame() {
    const host::ProfileStore& profile = host().profile();
    for (Line& line : lines) {
        if (!line.row) continue;
        // Choice button i stands for minValue + i: with a minimum of 1 and a value of 3, the
        // button at index 2 is lit.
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
    map(resetPanel);
    map(resetText);
    map(resetResult);
    map(exportButton);
    for (Line& line : lines) {
        map(line.valueText);
        for (auto& b : line.choices) map(b);
        map(line.lower);
        map(line.raise);
    }
}

// Changes nothing, only builds the warning. The count comes from OwnedCars::List, so the current
// car is included even without a purchase record.
std::string SettingsMenu::WhatIsLost(const host::ProfileStore& profile) {
    const std::int32_t money = profile.readInt(ProfileKeys::money, 0);
    const size_t cars = OwnedCars::List(profile).size();
    const std::int32_t tier = profile.readInt(ProfileKeys::carRank, 1);
    std::string s = "You lose your $" + std::to_string(money) + ", ";
    s += cars == 0   ? std::string("your upgrades, paint and rims")
         : cars == 1 ? std::string("your car with its upgrades, paint and rims")
                     : "your " + std::to_string(cars) + " cars with their upgrades, paint and rims";
    s += ", your story tier " + std::to_string(tier) +
         " and your best times. Your settings stay. This cannot be undone.";
    return s;
}

// Builds the whole content of the profile after a reset: a key not added here is lost.
host::ProfileValues SettingsMenu::KeptByReset(const host::ProfileStore& profile) {
    // The settings the player has set, as the rows read them; the others stay absent.
    host::ProfileValues kept;
    for (const PlayerSettings::SettingRow* row : PlayerSettings::kRows) {
        host::ProfileValue v;
        if (row->floatStep > 0.0f) {
            // NaN as the default marks an absent key, which an ordinary default could not tell
            // from a stored value.
            if (std::isnan(profile.readFloat(row->key, std::nanf("")))) continue;
            v.type = host::ProfileValue::Type::Float;
            v.f = PlayerSettings::level(profile, *row);
        } else {
            // INT32_MIN plays the same part for the whole-number rows.
            if (profile.readInt(row->key, INT32_MIN) == INT32_MIN) continue;
            v.i = PlayerSettings::read(profile, *row);
        }
        kept.emplace(std::string(row->key), v);
    }
    return kept;
}

// Only opens the question; the profile stays untouched until ConfirmResetProgress. Without a panel
// to ask in, nothing happens.
void SettingsMenu::ResetProgress() {
    host::GameObject* panel = resetPanel.get();
    if (!panel) return;
    if (host::Text* t = resetText.get()) t->text = WhatIsLost(host().profile());
    // Clears the message of an earlier attempt before the hint below may fill the same text.
    if (host::Text* t = resetResult.get()) t->text = "";
    if (host::Button* b = exportButton.get()) b->gameObject().setActive(host().profile().canExport());
    // Where the store cannot export but knows where the save lies, the player is told the place
    // instead.
    if (host::Text* t = resetResult.get())
        if (!host().profile().canExport() && !host().profile().location().empty())
            t->text = "To keep a copy, copy your save first: " + host().profile().location();
    panel->setActive(true);
}

void SettingsMenu::CancelResetProgress() {
    if (host::GameObject* panel = resetPanel.get()) panel->setActive(false);
}

void SettingsMenu::ExportBeforeReset() {
    host().profile().exportSave();
    if (host::Text* t = resetResult.get())
        t->text = "Your save is downloading. Keep the file to load it again.";
}

void SettingsMenu::ConfirmResetProgress() {
    // The kept settings are gathered before the call starts, so they still come from the old
    // profile. An empty answer means success.
    const std::string why = host().profile().replaceProfile(KeptByReset(host().profile()));
    if (!why.empty()) {
        if (host::Text* t = resetResult.get()) t->text = "Nothing was reset: " + why;
        // On failure the shared state is left alone and the panel stays open with the reason.
        return;
    }
    // A fresh start: the map's ladder, the balances and the last race forget this run too.
    CrossScreen::reset();
    // Must follow the reset: the map's onBegin raises beaten flags but does not lower a leftover
    // one, which would lock an opponent in the new run.
    host().loadScreen("Map");
}
