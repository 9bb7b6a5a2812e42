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
    bool playerCar = true;                  ///< false for the model only opponents drive
};

/// Every model once (the Gran Torino under its lower-case name), tier by tier.
const std::vector<Model>& models();

} // namespace dragsim
