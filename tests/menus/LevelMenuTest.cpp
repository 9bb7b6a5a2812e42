// The map: story ladder, tier check, casual set-up, navigation and the music start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Host.h"
#include "menus/LevelMenu.h"
#include "menus/MusicScript.h"
#include "state/CrossScreen.h"

using host::Host;

namespace {

// The menu's choices and flags are statics shared by the whole test program. The fixture resets
// them before and after each test, so no test sees a race chosen or an opponent beaten in another.
void resetStatics() {
    CrossScreen::reset();
}

host::Button& addButton(Host& h, const char* name) {
    auto& o = h.createUiObject(name, nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10});
    return o.addComponent<host::Button>();
}

// A map with the five story buttons and the tier label, and empty stand-ins for the
// screens it leads to.
struct Map : ::testing::Test {
    // The host, and with it the profile, lives for the whole test, so what one visit to the map
    // stores is read by the next.
    Host h;
    LevelMenu* menu = nullptr;
    // Read when the screen is built, so a test has to clear it before openMap to get a map without
    // buttons and label.
    bool withButtons = true;

    void SetUp() override {
        resetStatics();
        for (const char* s :
             {"Garage", "CarDealer", "Upgrades", "Customization", "Tuning", "CasualRace", "StoryRace"})
            h.registerScreen(s, [](Host&) {});
        h.registerScreen("Map", [this](Host& hh) {
            auto& m = hh.createObject("LevelMenu").addComponent<LevelMenu>();
            if (withButtons) {
                m.Opponent1Button = addButton(hh, "GoToStoryE1");
                m.Opponent2Button = addButton(hh, "GoToStoryE2");
                m.Opponent3Button = addButton(hh, "GoToStoryE3");
                m.Opponent4Button = addButton(hh, "GoToStoryE4");
                m.BossButton = addButton(hh, "GoToStoryE5");
                auto& label = hh.createUiObject("CarRank", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10});
                m.CarRank = label.addComponent<host::Text>();
            }
            menu = &m;
        });
    }
    void TearDown() override { resetStatics(); }

    // The step after the load matters: the tests read the tier label, the button states and the
    // profile only once a frame has run.
    void openMap() {
        h.loadScreen("Map");
        h.stepOnce();
    }
    bool open(const char* name) { return h.find(name)->getComponent<host::Button>()->interactable; }
    // Runs a handler through the host, as a button would. The menu pointer is copied into the
    // lambda, so the call does not go through the fixture's field, which is pointed at a new menu
    // on every load of the map.
    void press(void (LevelMenu::*handler)()) {
        LevelMenu* m = menu;
        h.invoke([m, handler] { (m->*handler)(); });
    }
};

TEST_F(Map, FreshProfileShowsTierOneAndRefusesEveryStoryEventWithoutACarLevel) {
    openMap();
    EXPECT_EQ(LevelMenu::carRank, 1);
    EXPECT_EQ(h.find("CarRank")->getComponent<host::Text>()->text, "Tier: 1");
    EXPECT_FALSE(open("GoToStoryE5"));
    EXPECT_TRUE(open("GoToStoryE1"));
    // The fresh profile holds no car level, so it cannot match tier 1 and each handler has to
    // leave the map on screen, even E1, whose button is open.
    for (auto handler : {&LevelMenu::GoToStoryE1, &LevelMenu::GoToStoryE2, &LevelMenu::GoToStoryE3,
                         &LevelMenu::GoToStoryE4, &LevelMenu::GoToStoryE5}) {
        press(handler);
        EXPECT_EQ(h.activeScreen(), "Map");
    }
    EXPECT_EQ(LevelMenu::storyDifficulty, 0);
    EXPECT_EQ(LevelMenu::storyRevenue, 0);
    EXPECT_EQ(LevelMenu::length, 402.0);
}

TEST_F(Map, StoryButtonsRefuseACarOfAnotherTier) {
    // The tier is 1 in all four rounds, so none of these levels matches it. 0.99 shows that a
    // level just below is not rounded up, and 2.0 that a better car is refused as well.
    for (float tier : {0.0f, 2.0f, 0.99f, -1.0f}) {
        h.profile().writeFloat("playerCarLevelFloored", tier);
        openMap();
        // E1 would set 402, so a length still at 804 proves that the refusal came before any
        // static was written.
        LevelMenu::length = 804.0;
        press(&LevelMenu::GoToStoryE1);
        EXPECT_EQ(h.activeScreen(), "Map") << tier;
        EXPECT_EQ(LevelMenu::length, 804.0) << "no static changes at tier " << tier;
        EXPECT_EQ(LevelMenu::opponent1, 0);
        EXPECT_EQ(LevelMenu::storyDifficulty, 0);
    }
    // Casual races still run.
    press(&LevelMenu::GoToCasualRaceHard);
    EXPECT_EQ(h.activeScreen(), "CasualRace");
    EXPECT_EQ(LevelMenu::difficulty, 3);
}

// One row of the story table: the handler to press, the tier to press it at, and what it must
// leave in the statics. The mark points at the static that has to become 1 for this event.
struct StoryCase {
    void (LevelMenu::*handler)();
    int rank;
    // Points straight at a static of LevelMenu, so reading it after the press gives the current
    // value, not a copy from when the table was built.
    std::int32_t* mark;
    int enemyCar, storyDifficulty;
    double length;
    // The prize grows with the tier: E3 pays 3000 at tier 1 and 6000 at tier 2, and the boss's
    // 24000 at tier 3 is three times 8000.
    int revenue;
};

TEST_F(Map, EachStoryEventRecordsItsRowAndLoadsTheStoryRace) {
    const StoryCase cases[] = {
        {&LevelMenu::GoToStoryE1, 1, &LevelMenu::opponent1, 0, 1, 402.0, 2000},
        {&LevelMenu::GoToStoryE2, 1, &LevelMenu::opponent2, 1, 2, 402.0, 2500},
        {&LevelMenu::GoToStoryE3, 1, &LevelMenu::opponent3, 2, 3, 804.0, 3000},
        {&LevelMenu::GoToStoryE4, 1, &LevelMenu::opponent4, 3, 4, 402.0, 3500},
        {&LevelMenu::GoToStoryE5, 3, &LevelMenu::boss, 4, 5, 402.0, 24000},
        {&LevelMenu::GoToStoryE3, 2, &LevelMenu::opponent3, 2, 3, 804.0, 6000},
    };
    for (const StoryCase& c : cases) {
        h.profile().writeInt("carRank", c.rank);
        // Car level and tier are written as the same number, because a story event refuses a car
        // of another tier.
        h.profile().writeFloat("playerCarLevelFloored", float(c.rank));
        openMap();
        // Starts from the other distance, 804 for a 402 row and 402 for an 804 row, so the
        // expected length can only come from the handler.
        LevelMenu::length = c.length == 402.0 ? 804.0 : 402.0;
        press(c.handler);
        EXPECT_EQ(h.activeScreen(), "StoryRace");
        EXPECT_EQ(*c.mark, 1);
        // Together with the mark being 1, a sum of 1 also shows that the previous row's mark was
        // cleared when the map was opened again.
        EXPECT_EQ(LevelMenu::opponent1 + LevelMenu::opponent2 + LevelMenu::opponent3 + LevelMenu::opponent4 +
                      LevelMenu::boss,
                  1)
            << "only the chosen event is marked";
        EXPECT_EQ(LevelMenu::enemyCar, c.enemyCar);
        EXPECT_EQ(LevelMenu::storyDifficulty, c.storyDifficulty);
        EXPECT_EQ(LevelMenu::length, c.length);
        EXPECT_EQ(LevelMenu::storyRevenue, c.revenue);
    }
}

// Casual and story races share one length. The half mile is set to 804, E1 overwrites it with 402,
// and opening the map again does not bring the 804 back, so the casual race runs 402.
TEST_F(Map, HalfMileThenE1LeavesTheCasualRaceAtAQuarterMile) {
    h.profile().writeFloat("playerCarLevelFloored", 1.0f);
    openMap();
    press(&LevelMenu::SetRaceDistanceHalfMile);
    EXPECT_EQ(LevelMenu::length, 804.0);
    EXPECT_EQ(h.activeScreen(), "Map") << "a distance button changes no screen";
    press(&LevelMenu::GoToStoryE1);
    EXPECT_EQ(LevelMenu::length, 402.0);
    openMap();
    press(&LevelMenu::GoToCasualRaceMedium);
    EXPECT_EQ(h.activeScreen(), "CasualRace");
    EXPECT_EQ(LevelMenu::difficulty, 2);
    EXPECT_EQ(LevelMenu::length, 402.0);
}

TEST_F(Map, OpeningTheMapClearsTheStoryChoice) {
    h.profile().writeFloat("playerCarLevelFloored", 1.0f);
    openMap();
    press(&LevelMenu::GoToStoryE4);
    ASSERT_EQ(LevelMenu::opponent4, 1);
    openMap();
    EXPECT_EQ(LevelMenu::opponent4, 0);
    EXPECT_EQ(LevelMenu::storyDifficulty, 0);
}

TEST_F(Map, BeatenOpponentsAreLockedAndTheBossOpensAfterAllFour) {
    // Opponent 3 is left out on purpose: three wins out of four must keep the boss closed, and E3
    // is the one button still open.
    for (const char* k : {"opponent1Beaten", "opponent2Beaten", "opponent4Beaten"})
        h.profile().writeInt(k, 1);
    openMap();
    EXPECT_FALSE(open("GoToStoryE1"));
    EXPECT_FALSE(open("GoToStoryE2"));
    EXPECT_TRUE(open("GoToStoryE3"));
    EXPECT_FALSE(open("GoToStoryE4"));
    EXPECT_FALSE(open("GoToStoryE5"));

    h.profile().writeInt("opponent3Beaten", 1);
    openMap();
    for (const char* b : {"GoToStoryE1", "GoToStoryE2", "GoToStoryE3", "GoToStoryE4"})
        EXPECT_FALSE(open(b)) << b;
    EXPECT_TRUE(open("GoToStoryE5"));
}

TEST_F(Map, AFlagAlreadyTrueIsNotClearedByAStoredZero) {
    // Stored flags can only turn a static on, never off, so a win from this run survives a profile
    // that does not have it yet.
    LevelMenu::opponent2Beaten = true; // won this run; the profile says 0
    openMap();
    EXPECT_TRUE(LevelMenu::opponent2Beaten);
    EXPECT_FALSE(open("GoToStoryE2"));
}

TEST_F(Map, ABeatenBossRaisesTheTierAndOpensTheLadderAgain) {
    // Starting from tier 2 shows that the tier goes up by one, to 3, rather than being set to a
    // fixed value.
    h.profile().writeInt("carRank", 2);
    for (const char* k :
         {"opponent1Beaten", "opponent2Beaten", "opponent3Beaten", "opponent4Beaten", "bossBeaten"})
        h.profile().writeInt(k, 1);
    openMap();
    EXPECT_EQ(h.profile().readInt("carRank"), 3);
    EXPECT_EQ(LevelMenu::carRank, 3);
    // The fallback of -1 tells a stored 0 from a missing key: the flags have to be written back as
    // 0, or the next visit would read the boss as beaten again.
    for (const char* k :
         {"opponent1Beaten", "opponent2Beaten", "opponent3Beaten", "opponent4Beaten", "bossBeaten"})
        EXPECT_EQ(h.profile().readInt(k, -1), 0) << k;
    EXPECT_FALSE(LevelMenu::bossBeaten || LevelMenu::opponent1Beaten || LevelMenu::opponent4Beaten);
    for (const char* b : {"GoToStoryE1", "GoToStoryE2", "GoToStoryE3", "GoToStoryE4"})
        EXPECT_TRUE(open(b)) << b;
    // The boss closes again because the four wins it depends on were cleared along with its own
    // flag.
    EXPECT_FALSE(open("GoToStoryE5"));
    EXPECT_EQ(h.find("CarRank")->getComponent<host::Text>()->text, "Tier: 3");
    ASSERT_FALSE(h.log().lines().empty());
    EXPECT_EQ(h.log().lines().back(), "Yes");

    // Once only: the next visit keeps tier 3.
    openMap();
    EXPECT_EQ(h.profile().readInt("carRank"), 3);
}

TEST_F(Map, AMapWithoutButtonsOrLabelStillRunsTheLadder) {
    withButtons = false;
    // Only the boss flag is set, without the four opponents, and that alone moves the tier from
    // its default of 1 to 2. The ladder has to run even though there are no buttons or label to
    // update.
    h.profile().writeInt("bossBeaten", 1);
    openMap();
    EXPECT_EQ(h.profile().readInt("carRank"), 2);
    EXPECT_EQ(h.profile().readInt("bossBeaten", -1), 0);
}

TEST_F(Map, OpeningTheMapAsksForThePlatformFrameRate) {
    // Starts at 30 so that the change to -1, the value for the platform's own rate, can be seen.
    h.settings().targetFrameRate = 30;
    openMap();
    EXPECT_EQ(h.settings().targetFrameRate, -1);
}

TEST_F(Map, NavigationButtonsLoadTheirScreens) {
    const std::pair<void (LevelMenu::*)(), const char*> cases[] = {
        {&LevelMenu::GoToMenuGarage, "Garage"}, {&LevelMenu::GoToDealer, "CarDealer"},
        {&LevelMenu::GoToUpgrades, "Upgrades"}, {&LevelMenu::GoToCustomization, "Customization"},
        {&LevelMenu::GoToTuning, "Tuning"},     {&LevelMenu::GoToCasualRaceEasy, "CasualRace"},
        {&LevelMenu::GoToMap, "Map"},
    };
    for (auto& [handler, screen] : cases) {
        openMap();
        h.loadScreen("Garage"); // leave, so that GoToMap has somewhere to come back from
        openMap();
        press(handler);
        EXPECT_EQ(h.activeScreen(), screen);
    }
    // The easy race is the only row that sets a difficulty, and the value outlasts the map visits
    // of the rows after it.
    EXPECT_EQ(LevelMenu::difficulty, 1);
}

// The music object is kept across screens; the map starts it only when it is silent.
struct Music : Map {
    host::AudioSource* source = nullptr;
    void makeMusic() {
        auto& o = h.createObject("Music");
        o.tag = "Music";
        source = &o.addComponent<host::AudioSource>();
        o.addComponent<MusicScript>();
    }
};

TEST_F(Music, TheMapStartsSilentMusicButDoesNotRestartIt) {
    h.registerScreen("Boot", [this](Host&) { makeMusic(); });
    h.loadScreen("Boot");
    h.stepOnce();
    // Creating the object must not start the track, otherwise the play count below would not show
    // that the map did it.
    EXPECT_FALSE(source->isPlaying());
    openMap();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 1u);
    openMap();
    openMap();
    EXPECT_EQ(source->playCount(), 1u) << "a playing track is not restarted";
    EXPECT_EQ(h.findAllWithTag("Music").size(), 1u);

    // A race pauses it; the map opened afterwards starts it again (from the top, as
    // the track was not playing).
    h.find("Music")->getComponent<MusicScript>()->PauseMusic();
    openMap();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(Music, PauseAndContinueKeepThePlace) {
    h.registerScreen("Boot", [this](Host&) { makeMusic(); });
    h.loadScreen("Boot");
    auto clip = std::make_shared<host::AudioClip>();
    // 441,000 samples are ten seconds at 44.1 kHz, so moving on by 2.5 seconds stays well inside
    // the clip and the position is not affected by its end.
    clip->samples.assign(size_t{44100} * 10, 0.0f);
    source->clip = clip;
    auto* script = h.find("Music")->getComponent<MusicScript>();
    script->PlayMusic();
    source->advance(2.5);
    script->PauseMusic();
    EXPECT_EQ(source->state(), host::AudioSource::State::Paused);
    script->ContinueMusic();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->position(), 2.5);
    // Continuing resumes the same playback: had it started the track again, the count would be 2
    // and the position back at 0.
    EXPECT_EQ(source->playCount(), 1u);
}

TEST_F(Music, NoMusicObjectIsFine) {
    openMap();
    EXPECT_EQ(h.activeScreen(), "Map");
}

} // namespace
