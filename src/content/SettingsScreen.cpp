// "Settings": a line per row of the settings table in two columns (the label on the
// left, the value's buttons on the right), reached from the map and the page's menu.
#include <cctype>
#include <iterator>
#include <string>

#include "content/MenuKit.h"
#include "content/MenuScreens.h"
#include "content/UiKit.h"
#include "menus/LevelMenu.h"
#include "menus/SettingsMenu.h"

namespace content {

namespace {

/// "speedUnits" and "km/h" give "speedUnits_kmh": a name a script can tap.
std::string choiceName(std::string_view key, std::string_view value) {
    // Two values of one key that differ only in punctuation, such as "A-B" and "AB", would end up
    // with the same object name.
    std::string name(key);
    name += '_';
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold for bytes outside ASCII.
    for (char c : value)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

/// How wide a setting's buttons are, UI pixels, from the line's right edge.
float controlsWidth(const PlayerSettings::SettingRow& row) {
    if (row.valueNames.empty()) return 300 + 0.5f * ui::kTouch; // lower (centred 300 in), value, raise
    // The widths, margin and gaps must match the button loop in buildSettingsScreen, or the texts
    // run under the buttons. Three values take 14 + 3 * 116 px plus two gaps, two values 14 + 2 *
    // 130 px plus one.
    const float n = float(row.valueNames.size()), w = n > 2 ? 116.0f : 130.0f;
    return 14 + n * w + (n - 1) * ui::kTouchGap;
}

} // namespace

void buildSettingsScreen(host::Host& h) {
    ensureMusic(h);
    plainCamera(h);
    menuBackdrop(h);
    LevelMenu& menu = h.createObject("LevelMenu").addComponent<LevelMenu>();
    screenTitle(h, "SETTINGS");

    SettingsMenu& settings = h.createObject("SettingsMenu").addComponent<SettingsMenu>();
    settings.chosenColor = ui::Palette::accentDark;
    settings.otherColor = ui::Palette::button;
    // The tap handlers below copy this Ref and look the menu up on each tap, so a tap that finds
    // no menu does nothing.
    const host::Ref<SettingsMenu> ref(&settings);

    const float lineW = 600.0f, lineH = ui::kTouch + ui::kTouchGap + 4.0f, top = -128.0f;
    // Rounded up, so an odd count puts the extra row on the left: 7 rows give 4 on the left and 3
    // on the right.
    const size_t perColumn = (std::size(PlayerSettings::kRows) + 1) / 2;
    for (size_t k = 0; k < std::size(PlayerSettings::kRows); ++k) {
        // Refers to the row the table points at, not to a copy, because the tap handlers capture
        // it and use it after this loop has ended.
        const PlayerSettings::SettingRow& row = *PlayerSettings::kRows[k];
        const std::string key(row.key);
        const float x = (k < perColumn ? -1.0f : 1.0f) * (lineW * 0.5f + 10.0f);
        const float y = top - lineH * float(k % perColumn);
        host::GameObject& line = ui::panel(h, key + "Line", nullptr, ui::kTop, {x, y}, {lineW, lineH - 8.0f},
                                           ui::Palette::panel, 14);
        // The name, and under it what the setting does, left of its buttons.
        const float textW = lineW - controlsWidth(row) - 34;
        // The 34 px taken off textW are a 14 px left margin and 20 px before the buttons; centring
        // at 14 + textW / 2 puts the text's left edge on that margin.
        ui::label(h, key + "Label", &line, ui::kLeft, {14 + textW * 0.5f, 16}, {textW, 34},
                  std::string(row.label), 26, ui::Palette::text, host::Text::Align::Left);
        ui::label(h, key + "Help", &line, ui::kLeft, {14 + textW * 0.5f, -22}, {textW, 40},
                  std::string(row.help), 16, ui::Palette::textDim, host::Text::Align::Left);
        SettingsMenu::Line view;
        view.row = &row;
        const float button = ui::kTouch;
        if (row.valueNames.empty()) {
            // A level: lower, the value, raise.
            host::Button& lower = ui::button(h, key + "Lower", &line, ui::kRight, {-300, 0}, {button, button},
                                             "-", ui::Palette::button, 40);
            ui::onTap(lower, [ref, &row] {
                if (SettingsMenu* m = ref.get()) m->Step(row, -1);
            });
            view.valueText = ui::label(h, key + "Value", &line, ui::kRight, {-180, 0}, {130, 40}, "", 28,
                                       ui::Palette::accent);
            host::Button& raise = ui::button(h, key + "Raise", &line, ui::kRight, {-60, 0}, {button, button},
                                             "+", ui::Palette::button, 40);
            ui::onTap(raise, [ref, &row] {
                if (SettingsMenu* m = ref.get()) m->Step(row, +1);
            });
            view.lower = lower;
            view.raise = raise;
        } else {
            // A choice: one button per value, the chosen one marked; the rightmost ends
            // at the line's right edge.
            const size_t n = row.valueNames.size();
            const float w = n > 2 ? 116.0f : 130.0f, gap = ui::kTouchGap;
            for (size_t v = 0; v < n; ++v) {
                // Distance from the line's right edge to this button's right edge, counted back
                // from the last: of three values the last gets 14, the first 14 + 2 * (116 + gap).
                const float right = 14.0f + float(n - 1 - v) * (w + gap);
                // The names must stand in the order of the values, without holes: with a minValue
                // of 1 the third name chooses 3.
                const std::int32_t value = row.minValue + std::int32_t(v);
                host::Button& b = ui::button(h, choiceName(row.key, row.valueNames[v]), &line, ui::kRight,
                                             {-right - w * 0.5f, 0}, {w, button},
                                             std::string(row.valueNames[v]), ui::Palette::button, 22);
                // The value is captured by copy since it lives for one pass of the loop.
                ui::onTap(b, [ref, &row, value] {
                    if (SettingsMenu* m = ref.get()) m->Choose(row, value);
                });
                view.choices.push_back(b);
            }
        }
        settings.lines.push_back(std::move(view));
    }

    // Reset progress: under the right column's last line, behind a confirmation.
    const float resetY = top - lineH * float(std::size(PlayerSettings::kRows) - perColumn);
    // With 7 rows the right column holds 3, so this button takes the fourth slot, level with the
    // left column's last line.
    host::Button& reset = ui::button(h, "ResetProgress", nullptr, ui::kTop, {lineW * 0.5f + 10.0f, resetY},
                                     {lineW, ui::kTouch}, "RESET PROGRESS", ui::Palette::panelLight, 24);
    // The caption is looked up by its object name; without such a child the button keeps the text
    // colour it was made with.
    if (host::GameObject* caption = reset.gameObject().child("ResetProgressLabel"))
        caption->getComponent<host::Text>()->color = ui::Palette::bad;
    ui::onTap(reset, host::bind(settings, &SettingsMenu::ResetProgress));

    navigationBar(h, menu, "Settings");

    // The confirmation, over everything: a veil that takes every touch, and its panel.
    host::GameObject& veil = h.createUiObject("ResetPanel", nullptr, ui::kCenter, {0, 0}, {4000, 2000});
    veil.addComponent<host::Image>().color = host::Color{0.0f, 0.0f, 0.0f, 0.6f};
    host::GameObject& panel = ui::panel(h, "ResetConfirm", &veil, ui::kCenter, {0, 0}, {760, 480},
                                        host::Color::rgba8(44, 50, 66), 18);
    ui::label(h, "ResetTitle", &panel, ui::kTop, {0, -44}, {700, 48}, "RESET PROGRESS?", 36,
              ui::Palette::bad);
    settings.resetText =
        ui::label(h, "ResetWhatIsLost", &panel, ui::kTop, {0, -130}, {680, 110}, "", 24, ui::Palette::text);
    settings.resetResult =
        ui::label(h, "ResetResult", &panel, ui::kTop, {0, -220}, {680, 60}, "", 20, ui::Palette::accent);
    // Three buttons and four equal gaps fill the panel's 760 px, so the side margins equal the
    // gaps and neighbouring centres lie buttonW + kTouchGap apart.
    const float buttonW = (760.0f - 4 * ui::kTouchGap) / 3.0f, buttonsY = 24 + ui::kTouch * 0.5f;
    host::Button& exportSave =
        ui::button(h, "ExportBeforeReset", &panel, ui::kBottom, {-(buttonW + ui::kTouchGap), buttonsY},
                   {buttonW, ui::kTouch}, "EXPORT SAVE", ui::Palette::button, 22);
    ui::onTap(exportSave, host::bind(settings, &SettingsMenu::ExportBeforeReset));
    settings.exportButton = exportSave;
    host::Button& cancel = ui::button(h, "CancelResetProgress", &panel, ui::kBottom, {0, buttonsY},
                                      {buttonW, ui::kTouch}, "KEEP PLAYING", ui::Palette::accent, 22);
    ui::onTap(cancel, host::bind(settings, &SettingsMenu::CancelResetProgress));
    host::Button& confirm =
        ui::button(h, "ConfirmResetProgress", &panel, ui::kBottom, {buttonW + ui::kTouchGap, buttonsY},
                   {buttonW, ui::kTouch}, "RESET", ui::Palette::bad, 24);
    ui::onTap(confirm, host::bind(settings, &SettingsMenu::ConfirmResetProgress));
    // The confirmation's panel, texts and buttons all hang under the veil, so the menu needs just
    // this one object to show or hide them.
    settings.resetPanel = veil;
    veil.setActive(false);
}

} // namespace content
