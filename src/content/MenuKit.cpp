#include "content/MenuKit.h"

#include <algorithm>
#include <array>
#include <string>

#include "career/GiftScript.h"
#include "content/GameSounds.h"
#include "content/UiKit.h"
#include "menus/LevelMenu.h"
#include "menus/MusicScript.h"
#include "menus/SaveNotice.h"

namespace content {

void ensureMusic(host::Host& h) {
    gameSounds::ensureDirector(h);
    if (h.findWithTag("Music")) return;
    host::GameObject& o = h.createObject("Music");
    o.tag = "Music";
    auto& source = o.addComponent<host::AudioSource>();
    source.cue = "Music"; // made by the audio backend between the first frames
    source.group = host::AudioGroup::Music;
    source.loop = true;
    source.volume = kMusicVolume;
    o.addComponent<MusicScript>();
}

void menuBackdrop(host::Host& h) {
    host::GameObject& bg = h.createUiObject("Backdrop", nullptr, ui::kCenter, {0, 0}, {4000, 2000});
    auto& img = bg.addComponent<host::Image>();
    img.color = ui::Palette::background;
    img.raycastTarget = false;
}

void plainCamera(host::Host& h) {
    host::GameObject& cam = h.createObject("Main Camera");
    cam.tag = "MainCamera";
    auto& c = cam.addComponent<host::Camera>();
    c.depth = 1.0f;
    c.background = ui::Palette::background;
    cam.addComponent<host::AudioListener>();
}

void navigationBar(host::Host& h, LevelMenu& menu, std::string_view current) {
    struct Entry {
        const char* screen;
        const char* handler;
        const char* caption;
        void (LevelMenu::*go)();
    };
    static const std::array<Entry, 6> entries{{
        {"Map", "GoToMap", "MAP", &LevelMenu::GoToMap},
        {"Garage", "GoToMenuGarage", "GARAGE", &LevelMenu::GoToMenuGarage},
        {"CarDealer", "GoToDealer", "DEALER", &LevelMenu::GoToDealer},
        {"Upgrades", "GoToUpgrades", "UPGRADES", &LevelMenu::GoToUpgrades},
        {"Customization", "GoToCustomization", "PAINT & RIMS", &LevelMenu::GoToCustomization},
        {"Tuning", "GoToTuning", "GEARING", &LevelMenu::GoToTuning},
    }};
    host::GameObject& bar = ui::panel(h, "NavigationBar", nullptr, ui::kBottom, {0, kNavBarHeight * 0.5f},
                                      {4000, kNavBarHeight}, ui::Palette::panel, 0.0f);
    constexpr float kWidest = 186.0f, gap = ui::kTouchGap;
    float shown = 0.0f;
    for (const Entry& e : entries) shown += current == e.screen ? 0.0f : 1.0f;
    // At most the width of five buttons, however many are shown: a 16:9 phone keeps the
    // bottom-right corner free for the browser's menu button.
    const float row = 5.0f * kWidest + 4.0f * gap;
    const float width = std::min(kWidest, (row - (shown - 1.0f) * gap) / shown);
    const float fontSize = 22.0f * std::min(1.0f, width / 170.0f);
    float x = -(shown * width + (shown - 1.0f) * gap) * 0.5f + width * 0.5f;
    for (const Entry& e : entries) {
        if (current == e.screen) continue;
        host::Button& b =
            ui::button(h, e.handler, &bar, ui::kCenter, {x, 0}, {width, ui::kTouch}, e.caption,
                       e.go == &LevelMenu::GoToMap ? ui::Palette::accentDark : ui::Palette::button, fontSize);
        ui::onTap(b, host::bind(menu, e.go));
        x += width + gap;
    }
}

void screenTitle(host::Host& h, std::string_view title) {
    ui::label(h, "ScreenTitle", nullptr, ui::kTop, {0, -40}, {600, 56}, std::string(title), 40,
              ui::Palette::accent);
}

void giftCorner(host::Host& h) {
    host::GameObject& gift = h.createObject("Gift");
    auto& script = gift.addComponent<GiftScript>();

    host::Button& button = ui::button(h, "ClickOnGift", nullptr, ui::kTopRight, {-150, -54},
                                      {260, ui::kTouch}, "CLAIM GIFT", ui::Palette::accent, 26);
    // The button's caption is the countdown.
    if (host::GameObject* caption = button.gameObject().child("ClickOnGiftLabel")) {
        caption->name = "GiftTimeLeft";
        script.GiftTimeLeft = caption->getComponent<host::Text>();
    }
    script.GiftButton = button;
    ui::onTap(button, host::bind(script, &GiftScript::ClickOnGift));

    // The popup: a dim veil over the whole screen, so nothing under it takes a touch,
    // and the panel on it; COLLECT or the cross closes it.
    host::GameObject& veil = h.createUiObject("GiftScreen", nullptr, ui::kCenter, {0, 0}, {4000, 2000});
    veil.addComponent<host::Image>().color = host::Color{0.0f, 0.0f, 0.0f, 0.55f};
    host::GameObject& panel =
        ui::panel(h, "GiftPanel", &veil, ui::kCenter, {0, 20}, {480, 320}, ui::Palette::panelLight, 18);
    ui::label(h, "GiftTitle", &panel, ui::kTop, {0, -50}, {300, 50}, "YOUR GIFT", 34, ui::Palette::accent);
    script.GiftText =
        ui::label(h, "GiftText", &panel, ui::kCenter, {0, 10}, {400, 80}, "", 64, ui::Palette::good);
    host::Button& close = ui::button(h, "HideGiftScreen", &panel, ui::kBottom, {0, 16 + ui::kTouch * 0.5f},
                                     {220, ui::kTouch}, "COLLECT", ui::Palette::accent, 28);
    ui::onTap(close, host::bind(script, &GiftScript::HideGiftScreen));
    host::Button& cross = ui::button(h, "CloseGiftScreen", &panel, ui::kTopRight,
                                     {-12 - ui::kTouch * 0.5f, -12 - ui::kTouch * 0.5f},
                                     {ui::kTouch, ui::kTouch}, "\u2715", ui::Palette::button, 34);
    ui::onTap(cross, host::bind(script, &GiftScript::HideGiftScreen));
    script.GiftScreen = veil;
    veil.setActive(false);
}

void saveNoticeBanner(host::Host& h, NoticePlace place) {
    host::GameObject& holder = h.createObject("SaveNotice");
    SaveNotice& notice = holder.addComponent<SaveNotice>();
    // Menus: top centre, between the stats panel and the gift corner and below the
    // browser page's menu button. Races: along the bottom, over the road, clear of the
    // progress bar and the instruments. The export button (when offered) sits next to
    // the banner, towards the middle of the screen.
    const bool top = place == NoticePlace::Top;
    const host::Vec2 anchor = top ? ui::kTop : ui::kBottom;
    host::GameObject& banner = ui::panel(h, "SaveNoticeBanner", nullptr, anchor, {0, top ? -88.0f : 40.0f},
                                         {450, 56}, ui::Palette::bad, 14);
    // Only to be read: what lies beneath stays in reach of the player's fingers.
    banner.getComponent<host::Image>()->raycastTarget = false;
    notice.banner = banner;
    notice.troubleColor = ui::Palette::bad;
    notice.noteColor = ui::Palette::panelLight;
    notice.noteColor.a = 1.0f; // nothing shows through the words
    notice.message =
        ui::label(h, "SaveNoticeText", &banner, ui::kCenter, {0, 0}, {440, 52}, "", 20, ui::Palette::text);
    host::Button& exportButton = ui::button(h, "ExportSave", nullptr, anchor, {0, top ? -150.0f : 102.0f},
                                            {240, 52}, "EXPORT SAVE", ui::Palette::accentDark, 22);
    ui::onTap(exportButton, host::bind(notice, &SaveNotice::ExportSave));
    notice.exportButton = exportButton.gameObject();
    banner.setActive(false);
    exportButton.gameObject().setActive(false);
}

host::Host::ScreenBuilder withSaveNotice(void (*build)(host::Host&), NoticePlace place) {
    return [build, place](host::Host& h) {
        build(h);
        saveNoticeBanner(h, place);
    };
}

} // namespace content
