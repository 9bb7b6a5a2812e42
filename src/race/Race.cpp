#include "race/Race.h"

#include <limits>

#include "host/Host.h"
#include "profile/ProfileKeys.h"
#include "vehicle/Car.h"

namespace {
constexpr double kQuarterMile = 402.0;
constexpr double kHalfMile = 804.0;
} // namespace

Race::Race(double distance, Car* player_, Car* opponent_, int rpmTolerance, host::Text* raceResults)
    : raceDistance(distance), display(raceResults), playerCar(player_), opponentCar(opponent_),
      opponentRpmTolerance(rpmTolerance) {}

void Race::Prepare() {
    player = std::make_unique<PlayerControls>(playerCar.get(), raceDistance);
    opponent = std::make_unique<OpponentControls>(opponentCar.get(), raceDistance, opponentRpmTolerance);
    if (host::Text* t = display.get()) t->enabled = false;
}

void Race::RaceStart() {
    if (!player || !opponent) return;
    // Both clocks start in this one call, so they read the same until a car finishes.
    player->RaceStart();
    opponent->RaceStart();
    perfectShifts = 0; // presses during the countdown do not count
}

void Race::Step() {
    if (!player || !opponent) return;
    player->Step();
    opponent->Step();

    playerTimeCurrent = static_cast<float>(player->raceTime);
    // Whole km/h: every step reading exactly 100 writes, so the last such step wins.
    if (Car* c = playerCar.get(); c && c->GetCurrentSpeedKMH() == 100)
        time100 = static_cast<float>(player->raceTime);
    if (Car* c = opponentCar.get(); c && c->GetCurrentSpeedKMH() == 100)
        opponentTime100 = static_cast<float>(opponent->raceTime);

    if (!host::Host::exists()) return;
    host::Host& h = host::current();

    if (player->raceEnded) {
        // Equal clocks (both finished in one step) go to the player.
        const bool opponentFirst = opponent->raceEnded && opponent->raceTime < player->raceTime;
        opponentWon = opponentFirst;
        playerWon = !opponentFirst;
        playerTime = static_cast<float>(player->raceTime);
        // The opponent's clock runs on until it finishes, so this follows it each step.
        opponentTime = static_cast<float>(opponent->raceTime);

        host::ProfileStore& profile = h.profile();
        if (raceDistance == kQuarterMile) profile.writeFloat(ProfileKeys::playerTimeQuarterMile, playerTime);
        if (raceDistance == kHalfMile) profile.writeFloat(ProfileKeys::playerTimeHalfMile, playerTime);
        profile.writeFloat(ProfileKeys::opponentTime, opponentTime);

        if (host::Text* t = display.get()) {
            t->enabled = true;
            t->text = playerWon ? "1st!" : "2nd!";
        }
        if (!initialized) {
            initialized = true;
            endTime = h.time().time() + timeCooldown;
        }
        startCountdown = true;
    }

    if (!finished && startCountdown && h.time().time() > endTime) {
        startCountdown = false;
        h.loadScreen("RaceResults");
        finished = true;
    }
}

void Race::PlayerPressGas() {
    if (player) player->PressGas();
}

void Race::PlayerReleaseGas() {
    if (player) player->ReleaseGas();
}

void Race::PlayerPressShiftUp() {
    if (!player) return;
    player->PressShiftUp();
    // The cluster's last drawn frame showed the shift window (Cluster::shiftGreen).
    if (CrossScreen::cluster.shiftGreen) {
        if (host::Host::exists()) host::current().log().write("Perfect Shift");
        if (perfectShifts < std::numeric_limits<int>::max()) ++perfectShifts;
    }
}

void Race::PlayerReleaseShiftUp() {
    if (player) player->ReleaseShiftUp();
}

void Race::PlayerPressShiftDown() {
    if (player) player->PressShiftDown();
}

void Race::PlayerReleaseShiftDown() {
    if (player) player->ReleaseShiftDown();
}
