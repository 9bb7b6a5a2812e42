// "Map": the hub. Casual races (distance, then difficulty, each with what a win pays)
// on the left; the story ladder of the current tier on the right as five cards, each
// naming its opponent, distance and prize and showing whether it is beaten, locked or
// open. The stats panel, the settings and the gift along the top.
#include <string>

#include "content/Icons.h"
#include "content/MenuKit.h"
#include "content/MenuScreens.h"
#include "content/Paints.h"
#include "content/UiKit.h"
#include "menus/InstantitiatePlayer.h"
#include "menus/LevelMenu.h"
#include "menus/MapNotices.h"
#include "menus/StoryBoard.h"
#include "replay/TimeTrial.h"

namespace content {

namespace {

// Makes a button whose tap calls `handler` on this one `menu`. `name` becomes the button's object
// name, and buildMapScreen later uses it to find the caption.
host::Button& menuButton(host::Host& h, const char* name, host::GameObject* parent, host::Vec2 anchor,
                         host::Vec2 pos, host::Vec2 size, const char* caption, LevelMenu& menu,
                         void (LevelMenu::*handler)(), host::Color color = ui::Palette::button,
                         float font = 26) {
    host::Button& b = ui::button(h, name, parent, anchor, pos, size, caption, color, font);
    ui::onTap(b, host::bind(menu, handler));
    return b;
}

/// A picture that takes no touches, centred at `pos` of `parent`.
host::Image& icon(host::Host& h, const char* name, host::GameObject& parent, host::Vec2 anchor,
                  host::Vec2 pos, float size, std::string_view picture) {
    host::GameObject& o = h.createUiObject(name, &parent, anchor, pos, {size, size});
    auto& image = o.addComponent<host::Image>();
    image.picture = h.loadPicture(picture);
    // Lets a tap on the tick, the lock or the car reach the card beneath, which is the actual
    // button.
    image.raycastTarget = false;
    return image;
}

} // namespace

// Puts the menu's components on one object first, then builds the widgets and hands each component
// references to those it works with. Labels made here with an empty text get none from this
// function; it only sets their place, size and colour.
void buildMapScreen(host::Host& h) {
    ensureMusic(h);
    plainCamera(h);
    menuBackdrop(h);

    // The current car stands (unseen) at the start line, so the stats panel names it and
    // shows its badge here too.
    h.createObject("PlayerSpot").addComponent<InstantitiatePlayer>();

    // The menu, its notices, the story board and the time trial share this object. They have to
    // exist before the panels, because the code below binds taps to them and stores widgets in
    // their fields.
    host::GameObject& menuObject = h.createObject("LevelMenu");
    LevelMenu& menu = menuObject.addComponent<LevelMenu>();
    MapNotices& notices = menuObject.addComponent<MapNotices>();
    StoryBoard& board = menuObject.addComponent<StoryBoard>();
    board.menu = menu;

    statsPanel(h);
    menuButton(h, "GoToSettings", nullptr, ui::kTopRight, {-396, -54}, {180, ui::kTouch}, "SETTINGS", menu,
               &LevelMenu::GoToSettings, ui::Palette::button, 24);
    // Against the best run of this car over the chosen distance, beside the settings;
    // wide enough for "TIME TRIAL: NO BEST RUN" on one line, clear of the stats panel.
    TimeTrial& trial = menuObject.addComponent<TimeTrial>();
    host::Button& trialButton = ui::button(h, "StartTimeTrial", nullptr, ui::kTopRight, {-662, -54},
                                           {300, ui::kTouch}, "TIME TRIAL", ui::Palette::button, 22);
    ui::onTap(trialButton, host::bind(trial, &TimeTrial::StartTimeTrial));
    trial.button = &trialButton;
    // Relies on the button's first child being the one that carries its caption text; a child put
    // in front of it would be picked up instead.
    trial.caption =
        trialButton.gameObject().transform().children().front()->gameObject().getComponent<host::Text>();

    // The two panels side by side under the stats panel, centred as one: wider screens
    // add room at the sides.
    const float top = -176.0f, bottom = -(720.0f - kNavBarHeight - 48.0f), height = top - bottom;
    const float casualW = 440.0f, storyW = 804.0f, gap = 16.0f;
    // The panels and their gap take 440 + 16 + 804 = 1260, so the left edge is at -630 from the
    // middle of the screen. The casual panel is then centred at -410 and the story panel at 228,
    // whose right edge is 630.
    const float left = -(casualW + gap + storyW) * 0.5f;
    const float rowGap = ui::kTouchGap;

    // --- Casual races --------------------------------------------------------------------
    host::GameObject& casual =
        ui::panel(h, "CasualPanel", nullptr, ui::kTop, {left + casualW * 0.5f, top - height * 0.5f},
                  {casualW, height}, ui::Palette::panel, 18);
    ui::label(h, "CasualTitle", &casual, ui::kTop, {0, -30}, {casualW - 40, 40}, "CASUAL RACE", 32,
              ui::Palette::accent);
    const float distanceY = -60 - ui::kTouch * 0.5f;
    // The 24 is a margin of 12 at each side. The two buttons stand half of (halfW + rowGap) either
    // side of the middle, which leaves exactly rowGap between them.
    const float halfW = (casualW - 24 - rowGap) * 0.5f;
    notices.quarterMileButton =
        menuButton(h, "SetRaceDistanceQuarterMile", &casual, ui::kTop, {-(halfW + rowGap) * 0.5f, distanceY},
                   {halfW, ui::kTouch}, "1/4 MILE", menu, &LevelMenu::SetRaceDistanceQuarterMile);
    notices.halfMileButton =
        menuButton(h, "SetRaceDistanceHalfMile", &casual, ui::kTop, {(halfW + rowGap) * 0.5f, distanceY},
                   {halfW, ui::kTouch}, "1/2 MILE", menu, &LevelMenu::SetRaceDistanceHalfMile);
    notices.chosenColor = ui::Palette::accentDark;
    notices.otherColor = ui::Palette::button;
    notices.distanceText =
        ui::label(h, "distanceText", &casual, ui::kTop, {0, distanceY - ui::kTouch * 0.5f - 26},
                  {casualW - 40, 32}, "", 22, ui::Palette::textDim);
    // One row for each race button. The member pointers let a single loop serve all three: `go` is
    // the menu function a tap calls and `text` the field of `notices` that receives the prize
    // label. `handler` only names the button's object; it isn't looked up as a function.
    struct Difficulty {
        const char* handler;
        const char* caption;
        const char* prize;
        void (LevelMenu::*go)();
        host::Color color;
        host::Ref<host::Text> MapNotices::*text;
    };
    const Difficulty difficulties[3] = {
        {"GoToCasualRaceEasy", "EASY", "easyPrize", &LevelMenu::GoToCasualRaceEasy, ui::Palette::good,
         &MapNotices::easyPrize},
        {"GoToCasualRaceMedium", "MEDIUM", "mediumPrize", &LevelMenu::GoToCasualRaceMedium,
         ui::Palette::accentDark, &MapNotices::mediumPrize},
        {"GoToCasualRaceHard", "HARD", "hardPrize", &LevelMenu::GoToCasualRaceHard, ui::Palette::bad,
         &MapNotices::hardPrize},
    };
    // Three buttons, two gaps between them and the same margin of 12 at each side.
    const float thirdW = (casualW - 24 - 2 * rowGap) / 3.0f;
    const float raceY = distanceY - ui::kTouch - 60;
    for (int k = 0; k < 3; ++k) {
        // k = 0, 1, 2 gives -1, 0, 1 steps from the middle, a step being one button and one gap.
        const float x = (float(k) - 1.0f) * (thirdW + rowGap);
        const Difficulty& d = difficulties[k];
        menuButton(h, d.handler, &casual, ui::kTop, {x, raceY}, {thirdW, ui::kTouch + 12}, d.caption, menu,
                   d.go, d.color, 26);
        // `notices.*d.text` reads as notices.*(d.text): the field that this row points to.
        notices.*d.text = ui::label(h, d.prize, &casual, ui::kTop, {x, raceY - ui::kTouch * 0.5f - 26},
                                    {thirdW, 30}, "", 20, ui::Palette::good);
    }

    notices.loanerText = ui::label(h, "loanerText", &casual, ui::kBottom, {0, 34}, {casualW - 40, 56}, "", 20,
                                   ui::Palette::accent);

    // --- The story ladder ------------------------------------------------------------------
    host::GameObject& story = ui::panel(h, "StoryPanel", nullptr, ui::kTop,
                                        {left + casualW + gap + storyW * 0.5f, top - height * 0.5f},
                                        {storyW, height}, ui::Palette::panel, 18);
    ui::label(h, "StoryTitle", &story, ui::kTopLeft, {124, -30}, {220, 40}, "STORY", 32, ui::Palette::accent,
              host::Text::Align::Left);
    menu.CarRank = ui::label(h, "CarRank", &story, ui::kTopRight, {-110, -30}, {200, 40}, "Tier: 1", 28);
    const auto& paints = paintMaterials();
    // Copies as many colours as the board has room for, so paintMaterials() must return at least
    // that many.
    for (size_t k = 0; k < board.paints.size(); ++k) board.paints[k] = paints[k]->color;
    board.faceColors = {host::Color::rgba8(72, 82, 110), host::Color::rgba8(30, 70, 48),
                        ui::Palette::panelLight};
    board.stateColors = {ui::Palette::accent, ui::Palette::good, ui::Palette::textDim};

    // Works like the difficulty rows, but `button` points to the field of LevelMenu that receives
    // the card's button. The position in the table counts too: row k fills board.cards[k] and
    // stands k-th from the left.
    struct Event {
        const char* handler;
        const char* title;
        void (LevelMenu::*go)();
        host::Ref<host::Button> LevelMenu::*button;
    };
    const Event events[5] = {
        {"GoToStoryE1", "RACE 1", &LevelMenu::GoToStoryE1, &LevelMenu::Opponent1Button},
        {"GoToStoryE2", "RACE 2", &LevelMenu::GoToStoryE2, &LevelMenu::Opponent2Button},
        {"GoToStoryE3", "RACE 3", &LevelMenu::GoToStoryE3, &LevelMenu::Opponent3Button},
        {"GoToStoryE4", "RACE 4", &LevelMenu::GoToStoryE4, &LevelMenu::Opponent4Button},
        {"GoToStoryE5", "BOSS", &LevelMenu::GoToStoryE5, &LevelMenu::BossButton},
    };
    // Five cards and four gaps across. In height, 12 stays free under the cards and 60 above them,
    // where the title and the tier stand.
    const float cardW = (storyW - 24 - 4 * rowGap) / 5.0f, cardH = height - 72;
    for (size_t k = 0; k < 5; ++k) {
        const Event& e = events[k];
        const std::string name(e.handler);
        // Measured from the panel's middle: card 0 begins 12 inside the left edge, and each next
        // one is a card and a gap further on.
        const float x = -storyW * 0.5f + 12 + cardW * 0.5f + float(k) * (cardW + rowGap);
        // The caption is left empty here, because the title is written into the same label after
        // it has been moved to the top.
        host::Button& b = menuButton(h, e.handler, &story, ui::kBottom, {x, 12 + cardH * 0.5f},
                                     {cardW, cardH}, "", menu, e.go);
        // Stored in the menu as well as in the board's card below, so both refer to the same
        // button.
        menu.*e.button = b;
        host::GameObject& card = b.gameObject();
        // A reference, so the assignments below fill the board's own card and not a copy.
        StoryBoard::Card& view = board.cards[k];
        view.button = b;
        view.face = card.getComponent<host::Image>();
        // The button's own caption is the title at the top of the card.
        if (host::GameObject* caption = card.child(name + "Label")) {
            // The label is found by name, so this depends on ui::button naming its caption after
            // the button plus "Label". With another name the block is skipped and the card has no
            // title.
            auto* r = caption->getComponent<host::UiRect>();
            r->anchor = ui::kTop;
            r->setSize({cardW - 8, 40});
            r->setAnchoredPosition({0, -30});
            auto* t = caption->getComponent<host::Text>();
            t->text = e.title;
            // Index 4 is the boss, whose title is larger and in the accent colour.
            t->fontSize = k == 4 ? 28 : 24;
            if (k == 4) t->color = ui::Palette::accent;
        }
        // The opponent's car in its paint (the board gives it its picture and colour).
        const float pictureW = cardW - 16;
        view.swatch = &icon(h, (name + "Paint").c_str(), card, ui::kTop, {0, -80}, pictureW, "");
        // icon() makes squares, so the size is set again to the 160×60 shape of the car pictures:
        // a width of 120 gives a height of 45.
        view.swatch->gameObject().getComponent<host::UiRect>()->setSize(
            {pictureW, pictureW * 60.0f / 160.0f});
        view.opponent = ui::label(h, name + "Opponent", &card, ui::kTop, {0, -128}, {cardW - 12, 48}, "", 18,
                                  ui::Palette::text);
        view.distance = ui::label(h, name + "Distance", &card, ui::kTop, {0, -166}, {cardW - 12, 26}, "", 16,
                                  ui::Palette::textDim);
        view.prize = ui::label(h, name + "Prize", &card, ui::kTop, {0, -198}, {cardW - 12, 34}, "", 26,
                               ui::Palette::good);
        // The tick and the lock take the same spot, 62 above the card's lower edge. Both are
        // created here and neither is hidden, so whatever sets a card's state has to choose
        // between them.
        view.tick = icon(h, (name + "Tick").c_str(), card, ui::kBottom, {0, 62}, 44, "Icons/Tick");
        // The icon's pixels are white, so the image's colour alone decides how it looks.
        view.tick->color = ui::Palette::good;
        view.lock = icon(h, (name + "Lock").c_str(), card, ui::kBottom, {0, 62}, 40, "Icons/Lock");
        view.lock->color = ui::Palette::textDim;
        view.state = ui::label(h, name + "State", &card, ui::kBottom, {0, 30}, {cardW - 12, 30}, "", 22,
                               ui::Palette::textDim);
    }

    // 36 high and centred 24 above the navigation bar, it covers 6 to 42 above the bar. That fits
    // the 48 which `bottom` keeps free under the two panels; a taller notice needs more room
    // there.
    notices.noticeText = ui::label(h, "noticeText", nullptr, ui::kBottom, {0, kNavBarHeight + 24}, {1200, 36},
                                   "", 22, ui::Palette::accent);

    navigationBar(h, menu, "Map");
    // Last, so the gift's panel lies over everything it covers.
    giftCorner(h);
}

} // namespace content
