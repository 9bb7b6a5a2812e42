/*
 * Interpolates torque between curve points and remembers the last result for speeds that match no
 * segment.
 */
#include "vehicle/TorqueCurve.h"

#include <algorithm>
#include <utility>

TorqueCurve::TorqueCurve(std::vector<double> x, std::vector<double> y)
    : RPM(std::move(x)), torque(std::move(y)) {}

double TorqueCurve::GetTorque(double rpm) {
    currentRPM = rpm;
    const double r = currentRPM;
    // Arrays of unequal length: only the points both have count.
    const size_t n = std::min(RPM.size(), torque.size());
    // Writing i + 1 < n keeps an empty curve from wrapping the unsigned count.
    for (size_t i = 0; i + 1 < n; ++i) {
        const double x0 = RPM[i], x1 = RPM[i + 1];
        if (x0 < r && r < x1) {
            // Between 1000 RPM at 100 N·m and 2000 RPM at 200, 1500 RPM gives 150.
            currentTorque = torque[i] + (torque[i + 1] - torque[i]) / (x1 - x0) * (r - x0);
            break;
        }
        if (r == x0) {
            currentTorque = torque[i];
            break;
        }
        if (r == x1) {
            currentTorque = torque[i + 1];
            break;
        }
    }
    return currentTorque;
}
