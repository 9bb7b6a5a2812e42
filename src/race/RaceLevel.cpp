#include "race/RaceLevel.h"

#include "career/ProfileKeys.h"
#include "host/Host.h"
#include "hud/Cluster.h"
#include "menus/LevelMenu.h"
#include "vehicle/Car.h"

void RaceLevel::onBegin() {
    host::Host& h = host();
    carNumber = h.profile().readInt(ProfileKeys::carNumber, 0);
    difficulty = LevelMenu::difficulty;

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
    if (difficulty >= 1 && difficulty <= 3) tuneIndex = (difficulty - 1) * 2;

    Initialize();
    InitializeOpponent();

    race.emplace(raceDistance, player, opponent, opponentRpmTolerance, displayRaceResults.get());
    countdown.emplace(displayCountdown.get(), race.get());
    if (Cluster* c = cluster.get()) c->SetCar(player);
    race->Prepare();
    countdown->Begin();
}

void RaceLevel::Initialize() {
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

void RaceLevel::InitializeOpponent() {
    Car* opponent = opponentCar.get();
    if (!opponent) return;
    host::Random& rnd = host().random();
    const int d = difficulty;
    const int T = tuneIndex;
    // A difficulty the map never sets (0 or below) would divide by zero; such a race
    // gets the easy tolerance.
    const int divisor = d >= 1 ? d : 1;
    opponentRpmTolerance = rnd.range(50 / divisor, 60 / divisor);
    engineLevel = rnd.range(T, T + 2);
    transmissionLevel = rnd.range(T, T + 2);
    transGearsLevel = static_cast<int>(GearsTuningType::ShortDragSpec);
    differentialLevel = rnd.range(T, T + 2);
    differentialGearsLevel = static_cast<int>(GearsTuningType::ShortDragSpec);
    bodyLevel = rnd.range(T, T + 3);
    gripLevel = rnd.range(T, T + 2);
    RaceScreenSetup::applyLevels(*opponent,
                                 {engineLevel, transmissionLevel, transGearsLevel, differentialLevel,
                                  differentialGearsLevel, bodyLevel, gripLevel});
}

void RaceLevel::onFixedStep() {
    if (!race) return;
    race->Step();
    countdown->Step();
    if (Car* player = playerCar.get()) speed = RaceScreenSetup::shakeCamera(cameraShake.get(), *player);
}

void RaceLevel::PlayerPressGas() {
    if (race) race->PlayerPressGas();
}
void RaceLevel::PlayerReleaseGas() {
    if (race) race->PlayerReleaseGas();
}
void RaceLevel::PlayerPressShiftUp() {
    if (race) race->PlayerPressShiftUp();
}
void RaceLevel::PlayerReleaseShiftUp() {
    if (race) race->PlayerReleaseShiftUp();
}
void RaceLevel::PlayerPressShiftDown() {
    Car* player = playerCar.get();
    if (race && player && player->GetCurrentGearActual() != 1) race->PlayerPressShiftDown();
}
void RaceLevel::PlayerReleaseShiftDown() {
    if (race) race->PlayerReleaseShiftDown();
}

void RaceLevel::GoToMap() {
    host().loadScreen("Map");
}

void RaceLevel::remapRefs(const host::CloneMap& map) {
    map(displayCountdown);
    map(displayRaceResults);
    map(cluster);
    map(hud);
    map(noRacePanel);
    map(noRaceMessage);
}
