// The casual and story race screens: levels given to both cars, the button relays,
// the music, the camera shake and the screen without a car.
#include <gtest/gtest.h>

#include <set>

#include "race/RaceLevel.h"
#include "race/RaceLevelStory.h"
#include "race/RaceScreenFixture.h"

namespace {

int level(TuningType t) {
    return static_cast<int>(t);
}
int level(GearsTuningType t) {
    return static_cast<int>(t);
}

class CasualRaceScreen : public ::testing::Test, public RaceScreenFixture {};

struct DifficultyCase {
    int difficulty;
    int lowest;        // tuneIndex
    int toleranceLow;  // inclusive
    int toleranceHigh; // inclusive
};

class OpponentLevelsByDifficulty : public ::testing::TestWithParam<DifficultyCase>,
                                   public RaceScreenFixture {};

// Many seeded races per difficulty: every draw lands in its band, the body reaches one
// level higher than the rest, and both gearings are the short drag preset.
TEST_P(OpponentLevelsByDifficulty, DrawsStayInTheirBands) {
    const DifficultyCase c = GetParam();
    std::set<int> engine, body, tolerance;
    for (int seed = 1; seed <= 120; ++seed) {
        h.random().reseed(std::uint64_t(seed));
        LevelMenu::difficulty = c.difficulty;
        h.loadScreen("CasualRace");
        frame();
        RaceLevel* rl = casual();
        ASSERT_NE(rl, nullptr);
        ASSERT_TRUE(rl->race);
        EXPECT_EQ(rl->tuneIndex, c.lowest);
        Car* o = RaceLevel::opponentCar.get();
        ASSERT_NE(o, nullptr);
        for (int v : {level(o->engineTuning.type), level(o->transmissionTuning.type),
                      level(o->differentialTuning.type), level(o->tiresTuning.type)}) {
            EXPECT_GE(v, c.lowest);
            EXPECT_LE(v, c.lowest + 1);
        }
        EXPECT_GE(level(o->bodyTuning.type), c.lowest);
        EXPECT_LE(level(o->bodyTuning.type), c.lowest + 2);
        EXPECT_EQ(level(o->transmissionGearsTuning.type), level(GearsTuningType::ShortDragSpec));
        EXPECT_EQ(level(o->differentialGearsTuning.type), level(GearsTuningType::ShortDragSpec));
        EXPECT_GE(rl->opponentRpmTolerance, c.toleranceLow);
        EXPECT_LE(rl->opponentRpmTolerance, c.toleranceHigh);
        EXPECT_EQ(rl->race->opponentRpmTolerance, rl->opponentRpmTolerance);
        engine.insert(level(o->engineTuning.type));
        body.insert(level(o->bodyTuning.type));
        tolerance.insert(rl->opponentRpmTolerance);
    }
    EXPECT_EQ(engine, (std::set<int>{c.lowest, c.lowest + 1}));
    EXPECT_EQ(body, (std::set<int>{c.lowest, c.lowest + 1, c.lowest + 2}));
    EXPECT_EQ(int(tolerance.size()), c.toleranceHigh - c.toleranceLow + 1);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, OpponentLevelsByDifficulty,
                         ::testing::Values(DifficultyCase{1, 0, 50, 59}, DifficultyCase{2, 2, 25, 29},
                                           DifficultyCase{3, 4, 16, 19}));

// A difficulty the map never sets must not divide by zero: it races like Easy's
// tolerance at the lowest levels.
TEST_F(CasualRaceScreen, UnknownDifficultyGetsLowestLevelsAndNoDivisionByZero) {
    LevelMenu::difficulty = 0;
    h.loadScreen("CasualRace");
    frame();
    RaceLevel* rl = casual();
    ASSERT_TRUE(rl->race);
    EXPECT_EQ(rl->tuneIndex, 0);
    EXPECT_GE(rl->opponentRpmTolerance, 50);
    EXPECT_LE(rl->opponentRpmTolerance, 59);
}

TEST_F(CasualRaceScreen, PlayerGetsStoredLevelsBeforeTheCarBuildsItsDrivetrain) {
    h.profile().writeInt("engineLevel3", 4);
    h.profile().writeInt("transmissionLevel3", 2);
    h.profile().writeInt("transGearsLevel3", 1);
    h.profile().writeInt("differentialLevel3", 7); // above the top: counts as 6
    h.profile().writeInt("differentialGearsLevel3", 2);
    h.profile().writeInt("bodyLevel3", 6);
    h.profile().writeInt("gripLevel3", -1);  // below 0: counts as 0 (stock)
    h.profile().writeInt("engineLevel0", 1); // another car's key
    h.loadScreen("CasualRace");
    frame();
    Car* p = RaceLevel::playerCar.get();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsPrepared());
    EXPECT_EQ(level(p->engineTuning.type), 4);
    EXPECT_EQ(level(p->transmissionTuning.type), 2);
    EXPECT_EQ(level(p->transmissionGearsTuning.type), 1);
    EXPECT_EQ(level(p->differentialTuning.type), 6);
    EXPECT_EQ(level(p->differentialGearsTuning.type), 2);
    EXPECT_EQ(level(p->bodyTuning.type), 6);
    EXPECT_EQ(level(p->tiresTuning.type), 0);
    // The fields keep the values read, in range or not.
    EXPECT_EQ(casual()->carNumber, 3);
    EXPECT_EQ(RaceLevel::opponentCar->gameObject().tag, "Enemy");
}

TEST_F(CasualRaceScreen, WithoutCarNumberTheKeysOfCarZeroApply) {
    // No "carNumber": the placement shows the placeholder car, the race reads "...0" keys.
    h.memoryProfile().clear();
    h.profile().writeInt("engineLevel0", 3);
    h.profile().writeInt("bodyLevel0", 5);
    h.loadScreen("CasualRace");
    frame();
    Car* p = RaceLevel::playerCar.get();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(level(p->engineTuning.type), 3);
    EXPECT_EQ(level(p->bodyTuning.type), 5);
    EXPECT_EQ(casual()->carNumber, 0);
}

// The shift-down relay asks for a down-shift in any gear but first.
TEST_F(CasualRaceScreen, ShiftDownIsIgnoredInFirstGear) {
    h.loadScreen("CasualRace");
    run(4.5); // past the countdown: the car launched in first gear
    RaceLevel* rl = casual();
    ASSERT_TRUE(rl->race);
    Car* p = RaceLevel::playerCar.get();
    ASSERT_EQ(p->GetCurrentGearActual(), 1);
    press("PlayerPressShiftDown");
    EXPECT_EQ(rl->race->player->SHIFT_DOWN, 0);
    release("PlayerPressShiftDown");

    // Into second gear with the shift-up button, then the same press is a request.
    press("PlayerPressShiftUp");
    for (int i = 0; i < 120 && p->GetCurrentGearActual() == 1; ++i) frame();
    release("PlayerPressShiftUp");
    ASSERT_EQ(p->GetCurrentGearActual(), 2);
    press("PlayerPressShiftDown");
    EXPECT_EQ(rl->race->player->SHIFT_DOWN, 1);
    release("PlayerPressShiftDown");
    EXPECT_EQ(rl->race->player->SHIFT_DOWN, 1) << "a tap waits for the next step to reach the car";
    frame();
    EXPECT_EQ(rl->race->player->SHIFT_DOWN, 0);
}

TEST_F(CasualRaceScreen, GasAndShiftUpButtonsReachTheRaceOnPressAndRelease) {
    h.loadScreen("CasualRace");
    frame();
    RaceLevel* rl = casual();
    press("PlayerPressGas");
    EXPECT_EQ(rl->race->player->GAS, 1);
    release("PlayerPressGas");
    EXPECT_EQ(rl->race->player->GAS, 0);
    press("PlayerPressShiftUp");
    EXPECT_EQ(rl->race->player->SHIFT_UP, 1);
    frame(); // applied (and, in the countdown, overwritten)
    release("PlayerPressShiftUp");
    EXPECT_EQ(rl->race->player->SHIFT_UP, 0);
    EXPECT_EQ(h.find("PlayerPressGas")->tag, "Accelerator");
}

// The countdown hides the gas pedal at "GO!" and holds the throttle open from the start:
// a finger held on the pedal through the countdown and lifted later must not close it.
TEST_F(CasualRaceScreen, AFingerLiftedFromTheHiddenGasPedalLeavesTheThrottleOpen) {
    struct Case {
        const char* what;
        double liftAt; // seconds after the screen opened
    } cases[] = {{"lifted during GO!, before the start", 3.9},
                 {"lifted just after the start", 4.4},
                 {"lifted well into the race", 6.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.loadScreen("CasualRace");
        frame();
        press("PlayerPressGas");
        run(c.liftAt);
        release("PlayerPressGas");
        run(8.0 - c.liftAt);
        RaceLevel* rl = casual();
        ASSERT_TRUE(rl->race->player->raceStarted);
        EXPECT_EQ(rl->race->player->GAS, 1);
        EXPECT_GT(RaceLevel::playerCar->GetCurrentSpeedKMH(), 40) << "in first gear at full throttle";
    }
}

// Pro start keeps its own rule: a hold from staging through green launches nothing; the
// finger lifted and pressed again after green launches, and lifting it then changes nothing.
TEST_F(CasualRaceScreen, WithProStartAHoldReleasedAndPressedAgainAfterGreenLaunches) {
    h.profile().writeInt("proStart", 1);
    h.loadScreen("CasualRace");
    frame();
    press("PlayerPressGas");
    run(4.6); // green at 4.25 s
    RaceLevel* rl = casual();
    EXPECT_FALSE(rl->race->player->raceStarted);
    release("PlayerPressGas");
    press("PlayerPressGas");
    run(0.1);
    EXPECT_TRUE(rl->race->player->raceStarted);
    EXPECT_EQ(h.findWithTag("Accelerator"), nullptr) << "the pedal goes with the launch";
    release("PlayerPressGas");
    run(2.0);
    EXPECT_EQ(rl->race->player->GAS, 1);
    EXPECT_GT(RaceLevel::playerCar->GetCurrentSpeedKMH(), 30);
}

TEST_F(CasualRaceScreen, MusicPausesInTheRaceAndResumesOnTheResults) {
    h.registerScreen("Menu", [](host::Host& hh) {
        host::GameObject& m = hh.createObject("MusicPlayer");
        m.tag = "Music";
        hh.keepAcrossScreens(m);
        m.addComponent<host::AudioSource>().play();
    });
    h.loadScreen("Menu");
    run(0.5);
    host::AudioSource* music = h.findWithTag("Music")->getComponent<host::AudioSource>();
    const double before = music->position();
    h.loadScreen("CasualRace");
    frame();
    EXPECT_EQ(music->state(), host::AudioSource::State::Paused);
    run(1.0);
    EXPECT_EQ(music->state(), host::AudioSource::State::Paused);
    h.loadScreen("RaceResults");
    frame();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GE(music->position(), before); // resumed where it stopped, not restarted
    EXPECT_EQ(music->playCount(), 1u);
}

TEST_F(CasualRaceScreen, NoMusicObjectIsFine) {
    h.loadScreen("CasualRace");
    run(0.2);
    EXPECT_TRUE(casual()->race);
    h.loadScreen("RaceResults");
    EXPECT_NO_FATAL_FAILURE(frame());
}

TEST_F(CasualRaceScreen, CameraShakesWithTheSpeed) {
    h.loadScreen("CasualRace");
    frame();
    Car* p = RaceLevel::playerCar.get();
    ASSERT_NE(p->vehicleCamera.get(), nullptr);
    auto* shake = p->vehicleCamera->gameObject().getComponent<host::CameraShake>();
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(casual()->cameraShake.get(), shake);
    EXPECT_EQ(casual()->speed, 0.0f); // standing still
    run(8.0);
    EXPECT_FLOAT_EQ(casual()->speed, float(p->GetCurrentSpeedKMH()) / 340.0f);
    EXPECT_GT(casual()->speed, 0.0f);
    EXPECT_GT(shake->activeShakes(), 1); // one per step, overlapping
    // The opponent's camera is left alone.
    EXPECT_EQ(RaceLevel::opponentCar->vehicleCamera->gameObject().getComponent<host::CameraShake>(), nullptr);
}

TEST_F(CasualRaceScreen, FrontWheelsAreSetStraightOnBothCars) {
    h.loadScreen("CasualRace");
    frame();
    for (Car* c : {RaceLevel::playerCar.get(), RaceLevel::opponentCar.get()}) {
        ASSERT_NE(c, nullptr);
        const host::Quat lf = c->wheelMeshLF->gameObject().transform().rotation();
        const host::Quat want = host::Quat::angleAxis(180.0f, host::Vec3::up());
        EXPECT_NEAR(std::abs(lf.x * want.x + lf.y * want.y + lf.z * want.z + lf.w * want.w), 1.0f, 1e-5f);
        const host::Quat rf = c->wheelMeshRF->gameObject().transform().rotation();
        EXPECT_NEAR(std::abs(rf.w), 1.0f, 1e-5f);
    }
}

// A car number without a template and nothing loaded before: no car is placed. The
// screen shows why and offers the way back instead of racing.
TEST_F(CasualRaceScreen, WithoutAPlayerCarTheScreenOffersTheMap) {
    h.profile().writeInt("carNumber", 4);
    h.loadScreen("CasualRace");
    run(5.0);
    RaceLevel* rl = casual();
    EXPECT_FALSE(rl->race);
    EXPECT_FALSE(h.find("Hud")->activeSelf());
    EXPECT_TRUE(h.find("NoRacePanel")->activeSelf());
    EXPECT_FALSE(text("noRaceMessage")->text.empty());
    tap("GoToMap");
    EXPECT_EQ(h.activeScreen(), "Map");
}

class StoryRaceScreen : public ::testing::Test, public RaceScreenFixture {};

// The story screen sets up while the screen is created: before any frame the cars
// exist and carry the event's levels.
TEST_F(StoryRaceScreen, SetsUpAtCreationWithTheEventsLevels) {
    for (int s = 1; s <= 5; ++s) {
        LevelMenu::storyDifficulty = s;
        LevelMenu::enemyCar = s - 1;
        h.loadScreen("StoryRace");
        RaceLevelStory* rs = story();
        ASSERT_TRUE(rs->race) << "event " << s;
        Car* o = RaceLevelStory::opponentCar.get();
        ASSERT_NE(o, nullptr);
        EXPECT_FALSE(o->IsPrepared());
        EXPECT_EQ(rs->opponentRpmTolerance, 10);
        for (int v :
             {level(o->engineTuning.type), level(o->transmissionTuning.type),
              level(o->differentialTuning.type), level(o->bodyTuning.type), level(o->tiresTuning.type)})
            EXPECT_EQ(v, s);
        EXPECT_EQ(level(o->transmissionGearsTuning.type), level(GearsTuningType::ShortSportsSpec));
        EXPECT_EQ(level(o->differentialGearsTuning.type), level(GearsTuningType::ShortSportsSpec));
        frame();
        EXPECT_TRUE(o->IsPrepared());
    }
}

TEST_F(StoryRaceScreen, PlayerGetsStoredLevelsAndShiftDownIsIgnoredInFirstGear) {
    h.profile().writeInt("gripLevel3", 5);
    LevelMenu::storyDifficulty = 2;
    h.loadScreen("StoryRace");
    EXPECT_EQ(level(RaceLevelStory::playerCar->tiresTuning.type), 5);
    run(4.5);
    ASSERT_EQ(RaceLevelStory::playerCar->GetCurrentGearActual(), 1);
    press("PlayerPressShiftDown");
    EXPECT_EQ(story()->race->player->SHIFT_DOWN, 0);
}

TEST_F(StoryRaceScreen, CountdownCountsFromTheScreensCreation) {
    LevelMenu::storyDifficulty = 1;
    run(1.0); // the clock has moved on before the screen opens
    h.loadScreen("StoryRace");
    EXPECT_FLOAT_EQ(story()->countdown->startTime, h.time().time());
    run(0.5);
    EXPECT_EQ(text("displayCountdown")->text, "GET READY!");
}

} // namespace
