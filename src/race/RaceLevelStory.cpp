#include "race/RaceLevelStory.h"

#include "career/ProfileKeys.h"
#include "host/Host.h"
#include "hud/Cluster.h"
#include "menus/LevelMenu.h"
#include "vehicle/Car.h"

void RaceLevelStory::onCreate() {
    host::Host& h = host();
    carNumber = h.profile().readInt(ProfileKeys::carNumber, 0);
    storyDifficulty = LevelMenu::storyDifficulty;

    Car* player = RaceScreenSetup::findCar(h, "Player");
    Car* opponent = RaceScreenSetup::findCar(h, "Enemy");
    playerCar = player;
    opponentCar = opponent;
    if (!player || !opponent) {
        RaceScreenSetup::showNoRace(hud.get(), noRacePanel.get(), noRaceMessage.get(), player == nullptr);
        return;
    }

    cameraShake = RaceScreenSetup::attachCameraShake(*player);
    RaceScreenSetup::straightenFrontWheels(*player);
    RaceScreenSetup::straightenFrontWheels(*opponent);
    RaceScreenSetup::pauseMusic(h);
    raceDistance = LevelMenu::length;

    Initialize();
    InitializeOpponent();

    race.emplace(raceDistance, player, opponent, opponentRpmTolerance, displayRaceResults.get());
    countdown.emplace(displayCountdown.get(), race.get());
    if (Cluster* c = cluster.get()) c->SetCar(player);
    race->Prepare();
    countdown->Begin();
}

void RaceLevelStory::Initialize() {
    Car* player = playerCar.get();
    if (!player) return;
    const CarLevels l = RaceScreenSetup::readStoredLevels(host().profile(), carNumber);
    engineLevel = l.engineLevel;
    transmissionLevel = l.transmissionLevel;
    transGearsLevel = l.transGearsLevel;
    differentialLevel = l.differentialLevel;
    differentialGearsLevel = l.differentialGearsLevel;
    bodyLevel = l.bodyLevel;
    gripLevel = l.gripLevel;
    RaceScreenSetup::applyLevels(*player, l);
}

void RaceLevelStory::InitializeOpponent() {
    Car* opponent = opponentCar.get();
    if (!opponent) return;
    const int s = storyDifficulty;
    opponentRpmTolerance = 10;
    engineLevel = s;
    transmissionLevel = s;
    transGearsLevel = static_cast<int>(GearsTuningType::ShortSportsSpec);
    differentialLevel = s;
    differentialGearsLevel = static_cast<int>(GearsTuningType::ShortSportsSpec);
    bodyLevel = s;
    gripLevel = s;
    // A level outside 0 to 6 leaves that tuning of the opponent as its template had it.
    RaceScreenSetup::applyLevels(*opponent,
                                 {engineLevel, transmissionLevel, transGearsLevel, differentialLevel,
                                  differentialGearsLevel, bodyLevel, gripLevel});
}

void RaceLevelStory::onFixedStep() {
    if (!race) return;
    race->Step();
    countdown->Step();
    if (Car* player = playerCar.get()) speed = RaceScreenSetup::shakeCamera(cameraShake.get(), *player);
}

void RaceLevelStory::PlayerPressGas() {
    if (race) race->PlayerPressGas();
}
void RaceLevelStory::PlayerReleaseGas() {
    if (race) race->PlayerReleaseGas();
}
void RaceLevelStory::PlayerPressShiftUp() {
    if (race) race->PlayerPressShiftUp();
}
void RaceLevelStory::PlayerReleaseShiftUp() {
    if (race) race->PlayerReleaseShiftUp();
}
void RaceLevelStory::PlayerPressShiftDown() {
    Car* player = playerCar.get();
    if (race && player && player->GetCurrentGearActual() != 1) race->PlayerPressShiftDown();
}
void RaceLevelStory::PlayerReleaseShiftDown() {
    if (race) race->PlayerReleaseShiftDown();
}

void RaceLevelStory::GoToMap() {
    host().loadScreen("Map");
}

void RaceLevelStory::remapRefs(const host::CloneMap& map) {
    map(displayCountdown);
    map(displayRaceResults);
    map(cluster);
    map(hud);
    map(noRacePanel);
    map(noRaceMessage);
}
