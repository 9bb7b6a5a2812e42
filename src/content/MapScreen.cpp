// "Map": the hub. Casual races (distance, then difficulty) on the left, the story
// ladder of the current tier on the right, the stats panel and the gift on top.
#include <string>

#include "content/MenuKit.h"
#include "content/MenuScreens.h"
#include "content/UiKit.h"
#include "menus/InstantitiatePlayer.h"
#include "menus/LevelMenu.h"
#include "menus/MapNotices.h"
#include "menus/SettingsPanel.h"
#include "profile/PlayerSettings.h"

namespace content {

namespace {

host::Button& menuButton(host::Host& h, const char* name, host::GameObject* parent, host::Vec2 pos,
                         host::Vec2 size, const char* caption, LevelMenu& menu, void (LevelMenu::*handler)(),
                         host::Color color = ui::Palette::button, float font = 26) {
    host::Button& b = ui::button(h, name, parent, ui::kTop, pos, size, caption, color, font);
    ui::onTap(b, host::bind(menu, handler));
    return b;
}

/// What each setting does, one line per row of the settings table.
const char* settingHelp(const PlayerSettings::SettingRow& row) {
    if (&row == &PlayerSettings::proStart) return "Tap GAS on green to launch. Before green: red light.";
    if (&row == &PlayerSettings::speedUnits) return "Speeds on the time slip and the timing boards.";
    return "";
}

// The SETTINGS button between the stats and the gift, and its panel over the map (made
// last, so it is drawn on top).
void settingsPanel(host::Host& h) {
    SettingsPanel& settings = h.createObject("Settings").addComponent<SettingsPanel>();
    host::Button& open = ui::button(h, "OpenSettings", nullptr, ui::kTop, {0, -52}, {240, 68}, "SETTINGS");
    ui::onTap(open, host::bind(settings, &SettingsPanel::Open));

    // A dimmed backdrop over the whole map takes every touch while the panel is open.
    host::GameObject& panel = ui::panel(h, "SettingsPanel", nullptr, ui::kCenter, {0, 0}, {4000, 4000},
                                        host::Color::rgba8(8, 9, 14, 215), 0.0f);
    settings.panel = &panel;
    host::GameObject& card = ui::panel(h, "SettingsCard", &panel, ui::kCenter, {0, 10}, {760, 440},
                                       host::Color::rgba8(36, 41, 56), 18.0f);
    ui::label(h, "SettingsTitle", &card, ui::kTop, {0, -40}, {700, 48}, "SETTINGS", 36, ui::Palette::accent);
    float y = -110.0f;
    int index = 0;
    for (const PlayerSettings::SettingRow* row : PlayerSettings::kRows) {
        const std::string n = std::to_string(index);
        ui::label(h, "SettingLabel" + n, &card, ui::kTop, {-170, y}, {340, 50}, std::string(row->label), 32,
                  ui::Palette::text, host::Text::Align::Left);
        host::Button& value = ui::button(h, "CycleSetting" + n, &card, ui::kTop, {230, y}, {220, 64}, "",
                                         ui::Palette::button, 30);
        host::GameObject* caption = h.find("CycleSetting" + n + "Label");
        settings.values.emplace_back(caption ? caption->getComponent<host::Text>() : nullptr);
        ui::onTap(value, [&settings, index] { settings.Cycle(index); });
        ui::label(h, "SettingHelp" + n, &card, ui::kTop, {0, y - 48}, {700, 32}, settingHelp(*row), 24,
                  ui::Palette::textDim);
        y -= 120.0f;
        ++index;
    }
    host::Button& close =
        ui::button(h, "CloseSettings", &card, ui::kBottom, {0, 56}, {240, 68}, "CLOSE", ui::Palette::accent);
    ui::onTap(close, host::bind(settings, &SettingsPanel::Close));
    panel.setActive(false);
}

} // namespace

void buildMapScreen(host::Host& h) {
    ensureMusic(h);
    plainCamera(h);
    menuBackdrop(h);

    // The current car stands (unseen) at the start line, so the stats panel names it and
    // shows its badge here too.
    h.createObject("PlayerSpot").addComponent<InstantitiatePlayer>();

    host::GameObject& menuObject = h.createObject("LevelMenu");
    LevelMenu& menu = menuObject.addComponent<LevelMenu>();
    MapNotices& notices = menuObject.addComponent<MapNotices>();

    statsPanel(h);
    giftCorner(h);
    host::Button& settings = ui::button(h, "GoToSettings", nullptr, ui::kTopRight, {-390, -52},
                                        {180, ui::kTouch}, "SETTINGS", ui::Palette::button, 24);
    ui::onTap(settings, host::bind(menu, &LevelMenu::GoToSettings));

    // Casual races: anchored left of the centre, so wider screens just add room at the sides.
    host::GameObject& casual =
        ui::panel(h, "CasualPanel", nullptr, ui::kCenter, {-300, -18}, {520, 384}, ui::Palette::panel, 18);
    ui::label(h, "CasualTitle", &casual, ui::kTop, {0, -32}, {480, 44}, "CASUAL RACE", 34,
              ui::Palette::accent);
    menuButton(h, "SetRaceDistanceQuarterMile", &casual, {-122, -92}, {230, 64}, "1/4 MILE", menu,
               &LevelMenu::SetRaceDistanceQuarterMile);
    menuButton(h, "SetRaceDistanceHalfMile", &casual, {122, -92}, {230, 64}, "1/2 MILE", menu,
               &LevelMenu::SetRaceDistanceHalfMile);
    notices.distanceText =
        ui::label(h, "distanceText", &casual, ui::kTop, {0, -148}, {480, 36}, "", 24, ui::Palette::textDim);
    menuButton(h, "GoToCasualRaceEasy", &casual, {0, -204}, {440, 56}, "EASY", menu,
               &LevelMenu::GoToCasualRaceEasy, ui::Palette::good);
    menuButton(h, "GoToCasualRaceMedium", &casual, {0, -268}, {440, 56}, "MEDIUM", menu,
               &LevelMenu::GoToCasualRaceMedium, ui::Palette::accentDark);
    menuButton(h, "GoToCasualRaceHard", &casual, {0, -332}, {440, 56}, "HARD", menu,
               &LevelMenu::GoToCasualRaceHard, ui::Palette::bad);

    // The story ladder of the current tier.
    host::GameObject& story =
        ui::panel(h, "StoryPanel", nullptr, ui::kCenter, {300, -18}, {520, 384}, ui::Palette::panel, 18);
    ui::label(h, "StoryTitle", &story, ui::kTop, {-80, -32}, {300, 44}, "STORY", 34, ui::Palette::accent);
    menu.CarRank = ui::label(h, "CarRank", &story, ui::kTop, {140, -32}, {200, 44}, "Tier: 1", 30);
    menu.Opponent1Button =
        menuButton(h, "GoToStoryE1", &story, {0, -88}, {440, 52}, "RACE 1", menu, &LevelMenu::GoToStoryE1);
    menu.Opponent2Button =
        menuButton(h, "GoToStoryE2", &story, {0, -146}, {440, 52}, "RACE 2", menu, &LevelMenu::GoToStoryE2);
    menu.Opponent3Button = menuButton(h, "GoToStoryE3", &story, {0, -204}, {440, 52}, "RACE 3  (1/2 MILE)",
                                      menu, &LevelMenu::GoToStoryE3);
    menu.Opponent4Button =
        menuButton(h, "GoToStoryE4", &story, {0, -262}, {440, 52}, "RACE 4", menu, &LevelMenu::GoToStoryE4);
    menu.BossButton = menuButton(h, "GoToStoryE5", &story, {0, -326}, {440, 60}, "BOSS", menu,
                                 &LevelMenu::GoToStoryE5, ui::Palette::bad, 30);

    notices.noticeText = ui::label(h, "noticeText", nullptr, ui::kBottom, {0, kNavBarHeight + 30}, {1100, 40},
                                   "", 24, ui::Palette::accent);

    navigationBar(h, menu, "Map");
    settingsPanel(h);
}

} // namespace content
