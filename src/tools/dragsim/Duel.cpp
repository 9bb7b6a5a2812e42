#include "Duel.h"

#include <cmath>

#include "PhysicsRun.h"
#include "vehicle/Car.h"

namespace dragsim {

namespace {
Sample sample(const Car& car, double clock) {
    return {clock, car.GetCurrentGearActual(), car.GetCurrentRPM(), car.GetCurrentSpeedKMH(),
            car.GetCurrentDistance()};
}
} // namespace

DuelResult duel(const Racer& player, const ShiftTarget& playerShift, const Racer& opponent, int rpmTolerance,
                double distance, double dt, bool keepSamples) {
    DuelResult result;
    std::unique_ptr<host::Host> h = makeHost(dt);
    Car* me = placeCar(*h, player.templateName, player.levels);
    Car* them = placeCar(*h, opponent.templateName, opponent.levels);
    if (!me || !them) return result;
    const double stepLength = static_cast<double>(h->time().fixedDeltaTime());

    // Countdown: the player's gearbox drops to neutral and the engine revs on the gas;
    // the opponent stands in first gear with nothing applied.
    const auto countdownSteps = static_cast<std::int64_t>(std::ceil(kCountdownSeconds / stepLength));
    for (std::int64_t i = 0; i < countdownSteps; ++i) {
        me->SetControlsThrottle(1.0);
        me->SetControlsShiftUp(0.0);
        me->SetControlsShiftDown(1.0);
        h->stepOnce();
    }

    const int opponentThreshold = them->bestRPM + 700 - rpmTolerance;
    int target = playerShift();
    int lastGear = me->GetCurrentGearActual();
    bool started = false, meDone = false, themDone = false;
    double clock = 0.0;
    for (std::int64_t step = 0; step < kMaxSteps && !meDone; ++step) {
        // The start puts the player into first gear; afterwards the driver shifts
        // above its target, asking for a new one after every shift.
        me->SetControlsThrottle(1.0);
        me->SetControlsShiftDown(0.0);
        if (!started) {
            me->SetControlsShiftUp(1.0);
            started = true;
        } else {
            if (me->GetCurrentGearActual() != lastGear) {
                lastGear = me->GetCurrentGearActual();
                target = playerShift();
            }
            me->SetControlsShiftUp(me->GetCurrentGearActual() >= 1 && me->GetCurrentRPM() > target ? 1.0
                                                                                                   : 0.0);
        }
        if (!themDone) {
            them->SetControlsThrottle(1.0);
            them->SetControlsShiftDown(0.0);
            them->SetControlsShiftUp(them->GetCurrentRPM() > opponentThreshold ? 1.0 : 0.0);
        }
        h->stepOnce();
        clock += stepLength;
        if (keepSamples) {
            result.player.push_back(sample(*me, clock));
            result.opponent.push_back(sample(*them, clock));
        }
        if (!themDone && them->GetCurrentDistance() >= distance) {
            themDone = true;
            result.opponentFinished = true;
            result.opponentTime = clock;
        }
        if (me->GetCurrentDistance() >= distance) {
            meDone = true;
            result.playerTime = clock;
        }
    }
    // The opponent wins only by finishing in an earlier step.
    result.playerWon = meDone && !(themDone && result.opponentTime < result.playerTime);
    if (keepSamples && meDone) {
        // Let the chart show the opponent to its line as well.
        for (std::int64_t step = 0; step < kMaxSteps && !themDone; ++step) {
            them->SetControlsThrottle(1.0);
            them->SetControlsShiftUp(them->GetCurrentRPM() > opponentThreshold ? 1.0 : 0.0);
            me->SetControlsThrottle(0.0);
            h->stepOnce();
            clock += stepLength;
            result.opponent.push_back(sample(*them, clock));
            if (them->GetCurrentDistance() >= distance) {
                themDone = true;
                result.opponentFinished = true;
                result.opponentTime = clock;
            }
        }
    }
    return result;
}

} // namespace dragsim
