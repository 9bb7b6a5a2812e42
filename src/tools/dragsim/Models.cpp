#include "Models.h"

#include <algorithm>
#include <string_view>

#include "data/CarTable.h"

namespace dragsim {

namespace {

// The model only opponents drive has no row in the car table.
constexpr std::string_view kOpponentOnly = "Ford_crown_victoria_lx_1998";
constexpr double kOpponentOnlyRoadTest = 16.5; // s

std::optional<double> published(double roadTestQuarter) {
    if (roadTestQuarter > 0.0) return roadTestQuarter;
    return std::nullopt;
}

std::vector<Model> build() {
    std::vector<Model> list;
    for (const CarRow& row : CarTable::kRows) {
        if (row.carNumber == -1) continue; // the placeholder
        // A second car number for a model already listed (the Gran Torino's 16).
        if (std::any_of(list.begin(), list.end(),
                        [&](const Model& m) { return m.displayName == row.displayName; }))
            continue;
        list.push_back({std::string(row.templateName), std::string(row.displayName),
                        static_cast<int>(row.defaultLevel), published(row.roadTestQuarter)});
    }
    list.push_back({std::string(kOpponentOnly), "Ford Crown Victoria (opponent)", 1,
                    published(kOpponentOnlyRoadTest), false});
    std::stable_sort(list.begin(), list.end(),
                     [](const Model& a, const Model& b) { return a.tier < b.tier; });
    return list;
}

} // namespace

const std::vector<Model>& models() {
    static const std::vector<Model> list = build();
    return list;
}

} // namespace dragsim
