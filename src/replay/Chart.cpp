/*
 * Chooses round axis steps from a span and a wanted tick count; Ticks and Fit share niceStep,
 * while TickText finds the decimals for the step it is handed.
 */
#include "replay/Chart.h"
#include "host/DecimalText.h"

#include <cmath>
#include <cstdio>

namespace {
double niceStep(double span, int wanted) {
    if (!(span > 0.0) || wanted < 1) return 1.0;
    const double raw = span / wanted;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // A span of 70 with 5 wanted gives raw 14 and power 10; 2.0 is the first multiple that fits,
    // so the step is 20.
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (raw <= m * power * 1.0000001) return m * power;
    return 10.0 * power;
}
} // namespace

std::vector<double> Chart::Ticks(double lo, double hi, int wanted) {
    std::vector<double> out;
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo)) return out;
    const double step = niceStep(hi - lo, wanted);
    // The tolerances keep a tick that rounding pushed just past either end; 50 ticks is the cap.
    for (double v = std::ceil(lo / step - 1e-9) * step; v <= hi + step * 1e-9 && out.size() < 50; v += step)
        out.push_back(std::fabs(v) < step * 1e-9 ? 0.0 : v);
    return out;
}

std::string Chart::TickText(double value, double step) {
    int decimals = 0;
    while (decimals < 3 &&
           std::fabs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    return host::fixedText(value, decimals);
}

Chart::Axis Chart::Fit(std::string label, double lo, double hi, int wanted) {
    Axis a;
    a.label = std::move(label);
    if (!(hi > lo)) hi = lo + 1.0;
    const double step = niceStep(hi - lo, wanted);
    a.lo = std::floor(lo / step + 1e-9) * step;
    a.hi = std::ceil(hi / step - 1e-9) * step;
    return a;
}
