// The car models dragsim reports on, with the figures it compares them with: the tier
// (the catalogue's default level; the opponent-only Crown Victoria races in tier 1) and
// the published quarter-mile time where a road test gives one.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dragsim {

struct Model {
    std::string templateName;
    std::string displayName;
    int tier = 1;
    std::optional<double> publishedQuarter; ///< s, road-test 1/4-mile time
};

/// Every model once (the Gran Torino under its lower-case name), tier by tier.
const std::vector<Model>& models();

/// The cluster's green window of a car: 250 RPM from 250 x (k + 3), k = 3 x bestRPM / 800.
struct RpmWindow {
    int low = 0;  ///< first RPM that shows green
    int high = 0; ///< last RPM that shows green
};
RpmWindow greenWindow(int bestRPM);

} // namespace dragsim
