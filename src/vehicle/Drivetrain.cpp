#include "vehicle/Drivetrain.h"

Drivetrain::Drivetrain(const TorqueCurve& torqueCurve, const std::vector<double>& gearRatios,
                       double gearRatioFinalDrive, const EngineTuning& engineTuning,
                       const TransmissionTuning& transmissionTuning,
                       const TransmissionGearsTuning& transmissionGearsTuning,
                       const DifferentialTuning& differentialTuning,
                       const DifferentialGearsTuning& differentialGearsTuning)
    : engine(torqueCurve, engineTuning),
      transmission(gearRatios, transmissionTuning, transmissionGearsTuning),
      differential(gearRatioFinalDrive, differentialTuning, differentialGearsTuning) {}

Drivetrain::Drivetrain()
    : Drivetrain(TorqueCurve(), {}, 0.0, EngineTuning(TuningType::Level0Stock),
                 TransmissionTuning(TuningType::Level0Stock), TransmissionGearsTuning(GearsTuningType::Stock),
                 DifferentialTuning(TuningType::Level0Stock),
                 DifferentialGearsTuning(GearsTuningType::Stock)) {}

void Drivetrain::ComputeVehicleMovingForce(float vehicleVelocity, float wheelRadius, double controlsThrottle,
                                           double controlsShiftUp, double controlsShiftDown) {
    // Wheel speed in RPM, in single precision with the single-precision pi.
    const float wheelRpm = vehicleVelocity * 60.0f / ((wheelRadius + wheelRadius) * 3.1415927f);
    differential.SetInputFeedbackRPM(static_cast<double>(wheelRpm));
    differential.ComputeOutputFeedbackRPM();
    transmission.SetInputFeedbackRPM(differential.GetOutputFeedbackRPM());
    transmission.ComputeOutputFeedbackRpm();
    // The shift acts on this step's torque; the engine speed follows the new gear
    // from the next step, as the feedback above was taken in the old one.
    transmission.ComputeShifting(controlsShiftUp, controlsShiftDown);
    engine.SetInputFeedbackRPM(transmission.GetOutputFeedbackRPM(), controlsThrottle);
    engine.ComputeOutputTorque(controlsThrottle);
    transmission.SetInputTorque(engine.GetOutputTorque());
    transmission.ComputeOutputTorque();
    differential.SetInputTorque(transmission.GetOutputTorque());
    differential.ComputeOutputTorque();
    vehicleMovingForce = differential.GetOutputTorque() / static_cast<double>(wheelRadius);
}

double Drivetrain::GetMaxVelocityAtCurrentGear(float wheelRadius) const {
    constexpr double kPi = 3.1415927410125732; // the single-precision pi, widened
    // Left to right as written; a neutral ratio of 0 gives +infinity.
    return engine.GetMaxRPM() / transmission.GetCurrentGearRation() / differential.GetGearRatioFinalDrive() *
           2.0 * kPi * static_cast<double>(wheelRadius) / 60.0;
}
