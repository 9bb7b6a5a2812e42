// Engine torque as a function of engine speed: linear interpolation between a few
// points. Outside the points the last torque found stays; the engine keeps its speed
// inside the curve, so there is no extrapolation here.
#pragma once

#include <vector>

class TorqueCurve {
public:
    TorqueCurve() = default;
    TorqueCurve(std::vector<double> x, std::vector<double> y);

    /// Engine speeds of the points in RPM, strictly ascending (1000 to 5500 by default).
    std::vector<double> RPM;
    /// Torque at each point in N·m; same length as RPM.
    std::vector<double> torque;

    /// Stores the speed without looking the torque up.
    void SetRPM(double x) { currentRPM = x; }
    /// The torque found by the last lookup, N·m.
    double GetTorque() const { return currentTorque; }
    /// Looks the torque up at `rpm` (RPM) and returns it, N·m.
    double GetTorque(double rpm);
    /// First point's speed, RPM (0 for a curve without points).
    double GetMinRPM() const { return RPM.empty() ? 0.0 : RPM.front(); }
    /// Last point's speed, RPM (0 for a curve without points).
    double GetMaxRPM() const { return RPM.empty() ? 0.0 : RPM.back(); }

private:
    double currentRPM = 0.0;    ///< RPM last asked for
    double currentTorque = 0.0; ///< N·m last found; 0 until a lookup hits the curve
};
