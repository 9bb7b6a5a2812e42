/*
 * Works out both lanes' bulbs afresh from the countdown's stage and the race on each call, keeping
 * no state between calls.
 */
#include "race/TreeLights.h"

#include "race/Countdown.h"
#include "race/Race.h"
#include "vehicle/Car.h"

TreeLights TreeLights::Of(const Countdown& countdown, const Race& race) {
    TreeLights t;
    const Countdown::Stage stage = countdown.stage;
    const bool green = stage == Countdown::Ended;
    const Car* cars[2] = {race.playerCar.get(), race.opponentCar.get()};
    for (int lane = 0; lane < 2; ++lane) {
        auto& bulbs = t.lit[static_cast<std::size_t>(lane)];
        // Only lane 0 can show red, as the slip's flag is applied to no other lane; red also keeps
        // that lane's green dark.
        const bool red = lane == 0 && race.slip.redLight;
        const bool inBeam = cars[lane] && cars[lane]->GetCurrentDistance() <= kStageBeam;
        bulbs[PreStage] = bulbs[Stage] = stage >= Countdown::Ready && inBeam;
        bulbs[Amber1] = stage == Countdown::Three;
        bulbs[Amber2] = stage == Countdown::Two;
        bulbs[Amber3] = stage == Countdown::One || stage == Countdown::Go;
        bulbs[Green] = green && !red;
        bulbs[Red] = red;
    }
    return t;
}
