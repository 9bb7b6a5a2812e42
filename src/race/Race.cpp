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
    player->proStart = proStart;
    slip.Begin(raceDistance, proStart);
    if (host::Text* t = display.get()) t->enabled = false;
}

void Race::RaceStart() {
    if (!player || !opponent) return;
    const double green = BasicControls::StepClock();
    slip.greenTime = green;
    if (proStart) opponent->leaveAt = green + opponentReaction;
    const bool playerLeftEarly = player->raceStarted;
    // Both clocks start in this one call, so they read the same until a car finishes.
    player->RaceStart();
    opponent->RaceStart();
    // Presses during the countdown do not count (a car that left early keeps its own).
    if (!playerLeftEarly) perfectShifts = 0;
    noteLaunches();
}

void Race::TreeStarts(double time) {
    if (player) player->treeStartTime = time;
}

void Race::noteLaunches() {
    if (player->raceStarted && !slip.player.launched) {
        if (Car* c = playerCar.get()) slip.player.Launch(player->startTime, c->GetCurrentDistance());
        slip.redLight = player->redLight;
        if (proStart) {
            perfectShifts = 0; // the player's race starts with the launch
            // From the launch the throttle stays open, as the countdown opens it in the
            // design's start: the player's part is shifting.
            player->PressGas();
        }
    }
    if (opponent->raceStarted && !slip.opponent.launched)
        if (Car* c = opponentCar.get()) slip.opponent.Launch(opponent->startTime, c->GetCurrentDistance());
}

void Race::Step() {
    if (!player || !opponent) return;
    // The cars have not moved yet in this step: their state is the last step's.
    if (Car* p = playerCar.get(); p && recordSlip)
        if (Car* o = opponentCar.get())
            slip.Record(BasicControls::StepClock(1), p->GetCurrentDistance(), o->GetCurrentDistance());
    player->Step();
    opponent->Step();
    noteLaunches();

    playerTimeCurrent = static_cast<float>(player->raceTime);
    // Whole km/h: every step reading exactly 100 writes, so the last such step wins.
    if (Car* c = playerCar.get(); c && c->GetCurrentSpeedKMH() == 100)
        time100 = static_cast<float>(player->raceTime);
    if (Car* c = opponentCar.get(); c && c->GetCurrentSpeedKMH() == 100)
        opponentTime100 = static_cast<float>(opponent->raceTime);

    if (!host::Host::exists()) return;
    host::Host& h = host::current();

    if (player->raceEnded) {
        // Equal clocks (both finished in one step) go to the player. With pro start the
        // first over the line from green wins, a red light loses, and a tie is the player's.
        const auto& playerIn = slip.player.crossed[TimeSlip::Finish];
        const auto& opponentIn = slip.opponent.crossed[TimeSlip::Finish];
        const bool opponentFirst =
            proStart ? slip.redLight || (opponentIn && (!playerIn || *opponentIn < *playerIn))
                     : opponent->raceEnded && opponent->raceTime < player->raceTime;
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
        slip.playerWon = playerWon;
        slip.decided = true;
        lastSlip = slip;
    }

    if (!finished && startCountdown && h.time().time() > endTime) {
        startCountdown = false;
        h.loadScreen("RaceResults");
        finished = true;
    }
}

void Race::PlayerPressGas() {
    PlayerPressGasAt(host::Host::exists() ? host::current().inputTime() : BasicControls::StepClock());
}

void Race::PlayerPressGasAt(double time) {
    if (player) player->PressGasAt(time);
}

void Race::PlayerReleaseGas() {
    // With pro start the throttle stays open from the launch: lifting the finger that
    // launched (a tap) does not close it.
    if (player && !(proStart && player->raceStarted)) player->ReleaseGas();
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
