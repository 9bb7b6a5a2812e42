// A hand-written SVG chart of one run: speed and engine RPM against time, one line per
// car, so a designer can see a run instead of reading its CSV.
#pragma once

#include <string>
#include <vector>

#include "Drive.h"

namespace dragsim {

struct ChartSeries {
    std::string name;   ///< legend text
    std::string colour; ///< SVG colour, e.g. "#1f77b4"
    std::vector<Sample> samples;
};

/// The chart as SVG text: two panels over one time axis, speed (km/h) above and RPM
/// below, with gridlines, tick labels, gear changes marked and a legend.
std::string chartSvg(const std::string& title, const std::vector<ChartSeries>& series);

/// Writes `chartSvg` to `path`. Returns "" or an error text.
std::string writeChartSvg(const std::string& path, const std::string& title,
                          const std::vector<ChartSeries>& series);

} // namespace dragsim
