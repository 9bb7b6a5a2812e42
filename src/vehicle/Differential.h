// The final drive: multiplies the gearbox torque once more on its way to the driven
// wheels, and the wheels' speed on its way back to the gearbox.
#pragma once

#include "vehicle/DifferentialGearsTuning.h"
#include "vehicle/DifferentialTuning.h"

class Differential {
public:
    Differential(double gearRatioFinalDrive, const DifferentialTuning& differentialTuning,
                 const DifferentialGearsTuning& differentialGearsTuning);

    void SetInputTorque(double torque) { inputTorque = torque; }
    double GetOutputTorque() const { return outputTorque; }
    void SetInputFeedbackRPM(double rpm) { inputFeedbackRpm = rpm; }
    double GetOutputFeedbackRPM() const { return outputFeedbackRpm; }
    /// The tuned final-drive ratio.
    double GetGearRatioFinalDrive() const { return gearRatioFinalDrive; }

    void ComputeOutputTorque() {
        const double x = inputTorque * gearRatioFinalDrive;
        outputTorque = x + x * torqueIncreaseRatioTuning;
    }
    void ComputeOutputFeedbackRPM() { outputFeedbackRpm = inputFeedbackRpm * gearRatioFinalDrive; }

private:
    double gearRatioFinalDrive = 0.0;       ///< tuned, e.g. 2.73
    double inputTorque = 0.0;               ///< N·m from the gearbox
    double outputTorque = 0.0;              ///< N·m at the driven wheels
    double inputFeedbackRpm = 0.0;          ///< RPM of the driven wheels
    double outputFeedbackRpm = 0.0;         ///< RPM back to the gearbox
    double torqueIncreaseRatioTuning = 0.0; ///< upgrade fraction, e.g. −0.10 stock
};
