/*
 * Scales torque and engine speed by the engaged gear's ratio and steps the gear on shift commands.
 * Both scalings look the ratio up through currentGear, so a call to ComputeShifting between them
 * makes the torque use the new gear while the feedback speed still belongs to the old one.
 */
#include "vehicle/Transmission.h"

#include "host/Time.h"

Transmission::Transmission(const std::vector<double>& ratios, const TransmissionTuning& transmissiontuning,
                           const TransmissionGearsTuning& gearboxTuning)
    : numberOfGears(static_cast<std::int32_t>(ratios.size())),
      torqueIncreaseRatioTuning(transmissiontuning.GetPercentageIncrease()) {
    const double p = gearboxTuning.GetPercentageIncrease();
    gearRatios.reserve(ratios.size());
    for (double r : ratios) gearRatios.push_back(r + r * p);
}

double Transmission::GetCurrentGearRation() const {
    const double* r = ratioOf(currentGear);
    return r ? *r : 0.0;
}

void Transmission::ComputeOutputFeedbackRpm() {
    const double* r = ratioOf(currentGear);
    // The negative value makes Engine rev freely; 0 would count as wheel speed and pull the engine
    // to its minimum.
    outputFeedbackRpm = r ? inputFeedbackRpm * *r : -1.0;
}

void Transmission::ComputeOutputTorque() {
    const double* r = ratioOf(currentGear);
    if (!r) {
        outputTorque = 0.0;
        return;
    }
    const double x = inputTorque * *r;
    outputTorque = x + x * torqueIncreaseRatioTuning;
}

void Transmission::ComputeShifting(double shiftUp, double shiftDown) {
    // The timer starts at 0, so a new gearbox also waits out the delay; a command given too early
    // falls through and lets the timer advance.
    const bool delayPassed = timePassedSinceLastShift > shiftDelayTime;
    // Shift-down wins over shift-up; a refused shift still uses up the step (the timer
    // does not advance).
    if (shiftDown > 0.0 && delayPassed) {
        // Down from gear 1 reaches neutral.
        if (currentGear >= 1 && currentGear <= numberOfGears) {
            --currentGear;
            timePassedSinceLastShift = 0.0;
        }
        return;
    }
    if (shiftUp > 0.0 && delayPassed) {
        if (currentGear >= 0 && currentGear < numberOfGears) {
            ++currentGear;
            timePassedSinceLastShift = 0.0;
        }
        return;
    }
    timePassedSinceLastShift += static_cast<double>(host::fixedDeltaTime());
}
