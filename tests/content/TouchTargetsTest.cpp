// Every button a thumb can hit: at least 44 x 44 CSS pixels on a phone held sideways
// at 844 x 390 and 40 x 40 at 667 x 375, and at least 8 CSS pixels from its neighbours,
// on every screen and in every state a player sees (the dealer's pages, the gift's
// popup, the race before the start, the replay). Off the race screens the browser's menu
// button (☰, 44 CSS pixels square, 4 in from the bottom-right corner) is a neighbour
// too. The browser test reads the same sizes from the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/Game.h"
#include "host/Host.h"
#include "host/Ui.h"
#include "race/RaceRecording.h"
#include "state/ScreenNames.h"
#include "vehicle/Car.h"

namespace {

struct Phone {
    int cssWidth, cssHeight;
    float minSide; ///< CSS pixels
};
constexpr Phone kPhones[] = {{844, 390, 44.0f}, {667, 375, 40.0f}};
constexpr float kMinGap = 8.0f; ///< CSS pixels between neighbours
constexpr int kPixelRatio = 3;

struct View {
    const char* screen;
    const char* what;
    std::function<void(host::Host&)> setUp; ///< after the screen's first frames; may be empty
};

void tap(host::Host& h, const char* name) {
    host::GameObject* o = h.find(name);
    ASSERT_NE(o, nullptr) << name;
    auto* b = o->getComponent<host::Button>();
    ASSERT_NE(b, nullptr) << name;
    h.invoke([b] {
        b->press();
        b->release(true);
    });
    h.stepOnce();
}

/// Races a first start's car to the results (the gas held from the countdown's first
/// frames, shifts above 5500 RPM), then taps `then` there: the states reached from a
/// race just run. Watch replay and the telemetry open only for a race that re-runs to
/// itself, so this also holds that such a race does.
std::function<void(host::Host&)> afterARace(const char* then) {
    return [then](host::Host& h) {
        auto button = [&h](const char* name) {
            host::GameObject* o = h.find(name);
            return o ? o->getComponent<host::Button>() : nullptr;
        };
        if (host::Button* gas = button("PlayerPressGas")) h.invoke([gas] { gas->press(); });
        bool held = false;
        for (int frame = 0; frame < 60 * 90 && h.activeScreen() != "RaceResults"; ++frame) {
            host::GameObject* player = h.findWithTag("Player");
            const Car* car = player ? player->getComponent<Car>() : nullptr;
            host::Button* up = button("PlayerPressShiftUp");
            if (up && held) {
                h.invoke([up] { up->release(true); });
                held = false;
            } else if (up && car && car->GetCurrentRPM() > 5500 && car->GetCurrentGearActual() >= 1) {
                h.invoke([up] { up->press(); });
                held = true;
            }
            h.tick(1.0f / 60.0f);
        }
        ASSERT_EQ(h.activeScreen(), "RaceResults");
        ASSERT_TRUE(RaceRecording::last.complete);
        for (int i = 0; i < 3; ++i) h.stepOnce();
        tap(h, then);
        for (int i = 0; i < 3; ++i) h.stepOnce();
        // It opened over the results, which hide (its own button with them).
        host::Button* opened = button(then);
        ASSERT_NE(opened, nullptr);
        h.layoutUi();
        std::string log;
        for (const std::string& line : h.log().lines()) log += line + "\n";
        ASSERT_FALSE(h.reachable(*opened)) << then << " opened nothing; the log:\n" << log;
    };
}

const View kViews[] = {
    {"Map", "a first start", {}},
    {"Map", "the gift's popup", [](host::Host& h) { tap(h, "ClickOnGift"); }},
    {"Garage", "", {}},
    {"CarDealer", "the first car", {}},
    {"CarDealer", "an owned car", [](host::Host& h) { tap(h, "purchaseBMW_E30"); }},
    {"CarDealer", "a car out of reach", [](host::Host& h) { tap(h, "NextCar"); }},
    {"Upgrades", "", {}},
    {"Customization", "", {}},
    {"Tuning", "", {}},
    {"Settings", "", {}},
    {"CasualRace", "the countdown", {}},
    {"StoryRace", "the countdown", {}},
    {"RaceResults", "", {}},
    {"RaceResults", "the time slip", [](host::Host& h) { tap(h, "ShowSlip"); }},
    // The replay's HUD as Watch shows it (without a race to play: only its layout counts).
    {"RaceResults", "the replay",
     [](host::Host& h) {
         // What Watch hides while the replay plays: the results and their buttons.
         for (const char* shown : {"ResultsPanel", "ReturnToMap", "WatchReplay", "ShowTelemetry"})
             h.find(shown)->setActive(false);
         h.find("ReplayHud")->setActive(true);
         h.stepOnce();
     }},
    {"CasualRace", "its replay", afterARace("WatchReplay")},
    {"CasualRace", "its telemetry", afterARace("ShowTelemetry")},
};

TEST(TouchTargets, EveryButtonIsAThumbsSizeAndApartFromItsNeighbours) {
    for (const Phone& phone : kPhones)
        for (const View& view : kViews) {
            host::Host h;
            registerGame(h);
            h.setScreenSize(phone.cssWidth * kPixelRatio, phone.cssHeight * kPixelRatio);
            h.profile().writeInt("money", 5000);
            h.profile().writeFloat("playerCarLevelFloored", 1.0f);
            h.loadScreen(view.screen);
            for (int i = 0; i < 3; ++i) h.stepOnce();
            if (view.setUp) view.setUp(h);
            h.layoutUi();
            const std::string where = std::string(view.screen) + " (" + view.what + ") at " +
                                      std::to_string(phone.cssWidth) + "x" + std::to_string(phone.cssHeight);
            // CSS pixels per UI pixel.
            const float css = float(phone.cssHeight) / h.screen().uiHeight();
            struct Box {
                std::string name;
                host::Vec2 lo, hi;
            };
            std::vector<Box> boxes;
            const host::Vec2 canvas{h.screen().uiWidth() * css, float(phone.cssHeight)};
            for (host::Button* b : h.componentsOf<host::Button>()) {
                // Hidden, or under a popup: no finger reaches it now.
                if (!h.reachable(*b)) continue;
                auto* r = b->gameObject().getComponent<host::UiRect>();
                const Box box{b->gameObject().name, r->worldMin() * css, r->worldMax() * css};
                boxes.push_back(box);
            }
            if (!ScreenNames::isRaceScreen(h.activeScreen()))
                boxes.push_back({"the page menu (☰)", {canvas.x - 48.0f, 4.0f}, {canvas.x - 4.0f, 48.0f}});
            EXPECT_FALSE(boxes.empty()) << where;
            for (size_t a = 0; a < boxes.size(); ++a) {
                const Box& A = boxes[a];
                EXPECT_GE(A.hi.x - A.lo.x, phone.minSide - 0.01f)
                    << where << ": " << A.name << " is too narrow";
                EXPECT_GE(A.hi.y - A.lo.y, phone.minSide - 0.01f) << where << ": " << A.name << " is too low";
                for (size_t b = a + 1; b < boxes.size(); ++b) {
                    const Box& B = boxes[b];
                    // The room between two rectangles: the larger of the gaps along x and y.
                    const float gap = std::max(std::max(B.lo.x - A.hi.x, A.lo.x - B.hi.x),
                                               std::max(B.lo.y - A.hi.y, A.lo.y - B.hi.y));
                    EXPECT_GE(gap, kMinGap - 0.01f) << where << ": " << A.name << " and " << B.name;
                }
            }
        }
}

} // namespace
