#include "Models.h"

#include <algorithm>

#include "menus/CarCatalogue.h"

namespace dragsim {

namespace {

// Road-test quarter-mile times of the versions the templates portray.
std::optional<double> published(const std::string& name) {
    struct Figure {
        const char* name;
        double seconds;
    };
    static const Figure figures[] = {
        {"Ford_gran_torino_1974", 16.3},
        {"Ford_crown_victoria_lx_1998", 16.5},
        {"BMW_E30", 15.8},
        {"Nissan_GTR_R32", 13.0},
        {"shelby_gt500_1967", 15.5},
        {"Toyota_Supra_Mk4", 13.1},
        {"Nissan_GTR_R34", 12.2},
        {"Ford_Mustang_GT350", 12.3},
        {"Dodge_Challenger", 13.0},
        {"Chevrolet_Corvette_C7", 12.0},
        {"Nissan_GTR_R35", 11.5},
        {"Ferrari_458_Italia", 10.9},
        {"Lamborghini_Aventador_Sport", 10.6},
        {"Bugatti_Chiron", 9.4},
    };
    for (const Figure& f : figures)
        if (name == f.name) return f.seconds;
    return std::nullopt;
}

std::vector<Model> build() {
    std::vector<Model> list;
    for (const CarCatalogueEntry& e : CarCatalogue::Entries()) {
        if (e.templateName == "none" || e.templateName == "Ford_Gran_Torino_1974")
            continue; // placeholder; alias
        std::string name(e.templateName);
        list.push_back({name, std::string(e.displayName), static_cast<int>(e.defaultLevel), published(name)});
    }
    list.push_back({"Ford_crown_victoria_lx_1998", "Ford Crown Victoria (opponent)", 1,
                    published("Ford_crown_victoria_lx_1998")});
    std::stable_sort(list.begin(), list.end(),
                     [](const Model& a, const Model& b) { return a.tier < b.tier; });
    return list;
}

} // namespace

const std::vector<Model>& models() {
    static const std::vector<Model> list = build();
    return list;
}

RpmWindow greenWindow(int bestRPM) {
    const int k = (3 * bestRPM) / 800;
    return {250 * (k + 3), 250 * (k + 4) - 1};
}

} // namespace dragsim
