// The gearbox: multiplies torque forwards and engine speed backwards by the engaged
// gear's ratio, and takes the driver's shift commands with a fixed delay between
// gear changes. Gear 0 is neutral, 1 to numberOfGears the forward gears.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vehicle/TransmissionGearsTuning.h"
#include "vehicle/TransmissionTuning.h"

class Transmission {
public:
    /// `gearRatios`: the car's stock ratios, first gear first (left untouched; the
    /// gearbox keeps its own tuned copy).
    Transmission(const std::vector<double>& gearRatios, const TransmissionTuning& transmissiontuning,
                 const TransmissionGearsTuning& gearboxTuning);

    void SetInputTorque(double torque) { inputTorque = torque; }
    double GetOutputTorque() const { return outputTorque; }
    void SetInputFeedbackRPM(double feedbackRpm) { inputFeedbackRpm = feedbackRpm; }
    double GetOutputFeedbackRPM() const { return outputFeedbackRpm; }
    std::int32_t GetCurrentGear() const { return currentGear; }
    /// The engaged gear's tuned ratio; 0 in neutral.
    double GetCurrentGearRation() const;
    std::int32_t GetNumberOfGears() const { return numberOfGears; }
    /// Tuned ratios, first gear first.
    const std::vector<double>& GetGearRatios() const { return gearRatios; }
    double GetTimePassedSinceLastShift() const { return timePassedSinceLastShift; }

    /// Engine speed from the wheels' side, RPM; −1 in neutral.
    void ComputeOutputFeedbackRpm();
    /// One fixed step of gear selection; a command above 0 means pressed.
    void ComputeShifting(double shiftUp, double shiftDown);
    void ComputeOutputTorque();

private:
    /// Ratio of a forward gear, or nullptr for neutral (or a gear the box does not have).
    const double* ratioOf(std::int32_t gear) const {
        return gear >= 1 && gear <= numberOfGears ? &gearRatios[static_cast<std::size_t>(gear - 1)] : nullptr;
    }

    std::int32_t numberOfGears = 0;
    std::vector<double> gearRatios;         ///< tuned, index 0 = first gear
    std::int32_t currentGear = 1;           ///< 0 = neutral
    double torqueIncreaseRatioTuning = 0.0; ///< upgrade fraction, e.g. −0.13 stock
    double inputTorque = 0.0;               ///< N·m from the engine
    double outputTorque = 0.0;              ///< N·m to the differential
    double inputFeedbackRpm = 0.0;          ///< RPM from the differential
    double outputFeedbackRpm = 0.0;         ///< RPM to the engine; −1 in neutral
    double timePassedSinceLastShift = 0.0;  ///< s
    double shiftDelayTime = 0.3;            ///< s between gear changes, at least
};
