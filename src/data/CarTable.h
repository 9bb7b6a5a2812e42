// Every car model of the game, one row per car number, with what is fixed about it:
// its template, the names the player sees, its brand, base level (its tier), dealer
// price and label, purchase record and the road-test time it portrays. The catalogue,
// the dealer, its screen, the garage and dragsim all derive their lists from these rows.
// A model's look and its physics are rows of their own tables in content/ (CarShapes.cpp,
// CarTemplates.cpp), keyed by the template name.
//
// Adding a car: a row here, a look row and a physics row under its template name; a
// car on sale also gets the dealer's names for it (career/CarDealer) and its purchase
// record key (profile/ProfileKeys.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "profile/ProfileKeys.h"

struct CarRow {
    std::int32_t carNumber;        ///< the key: -1 is "no car yet" (a placeholder model)
    std::string_view templateName; ///< resource name of its car template; keys its look and physics
    std::string_view displayName;  ///< given to the loaded template, shown as the current car's name
    std::string_view brand;        ///< logo key ("none": no logo)
    float defaultLevel;            ///< whole number 0 to 5: the tier, base of the car level and of prices
    std::string_view dealerLabel;  ///< "" when the dealer does not sell it; else ends in one space
    std::int32_t price;            ///< dollars at the dealer (tokens: price / 120); 0 when not sold
    std::string_view boughtKey;    ///< its purchase record in the profile; "" when not sold
    double roadTestQuarter;        ///< s, published 1/4-mile time of the version portrayed; 0 for none
};

namespace CarTable {

namespace Keys = ProfileKeys;

// clang-format off
/// In car-number order. Number 1 is the Gran Torino under a second template name, never
/// sold; 4 has no car; 0 exists only in the model browser (see menus/CarCatalogue).
inline constexpr std::array<CarRow, 17> kRows = {{
    // number template                     display name                  brand          level label                price  purchase record                   road 1/4 s
    {-1, "none",                        " ",                           "none",        0.0f, "",                  0,     "",                                0.0},
    {1,  "Ford_gran_torino_1974",       "Ford Gran Torino",            "Ford",        1.0f, "",                  0,     "",                                16.3},
    {2,  "shelby_gt500_1967",           "Shelby GT500",                "Mustang",     2.0f, "GT500 ",            6000,  Keys::Shelby_GT500bought,          15.5},
    {3,  "BMW_E30",                     "BMW E30",                     "BMW",         1.0f, "E30 ",              3000,  Keys::BMW_E30Bought,               15.8},
    {5,  "Aston_Martin_One",            "Aston Martin One",            "AstonMartin", 4.0f, "One 77 ",           28000, Keys::AstonMartin_OneBought,       0.0},
    {6,  "Nissan_GTR_R32",              "Nissan Skyline R32 GT-R",     "Nissan",      1.0f, "Skyline R32 ",      3000,  Keys::Nissan_R32Bought,            13.0},
    {7,  "Chevrolet_Corvette_C7",       "Chevrolet Corvette C7",       "Corvette",    4.0f, "Corvette C7 ",      30000, Keys::Corvette_C7Bought,           12.0},
    {8,  "Bugatti_Chiron",              "Bugatti Chiron",              "Bugatti",     5.0f, "Chiron ",           80000, Keys::ChironBought,                9.4},
    {9,  "Koenigsegg_Agera_One1",       "Koenigsegg Agera One:1",      "Koenigsegg",  5.0f, "Agera One:1 ",      80000, Keys::AgeraOneBought,              0.0},
    {10, "Nissan_GTR_R34",              "Nissan Skyline R34 GT-R",     "Nissan",      2.0f, "Skyline R34 ",      6000,  Keys::Nissan_R34Bought,            12.2},
    {11, "Nissan_GTR_R35",              "Nissan R35 GT-R",             "Nissan",      4.0f, "GT-R R35 ",         30000, Keys::Nissan_R35Bought,            11.5},
    {12, "Ferrari_458_Italia",          "Ferrari 458 Italia",          "Ferrari",     4.0f, "458 Italia ",       30000, Keys::Ferrari_458Bought,           10.9},
    {13, "Lamborghini_Aventador_Sport", "Lamborghini Aventador Sport", "Lamborghini", 4.0f, "Aventador ",        30000, Keys::Lamborghini_AventadorBought, 10.6},
    {14, "Ford_Mustang_GT350",          "Ford Mustang GT350",          "Mustang",     3.0f, "GT350 ",            12000, Keys::Mustang_GT350Bought,         12.3},
    {15, "Toyota_Supra_Mk4",            "Toyota Supra Mk4",            "Toyota",      2.0f, "Supra Mk4 ",        6500,  Keys::SupraMk4Bought,              13.1},
    {16, "Ford_Gran_Torino_1974",       "Ford Gran Torino",            "Ford",        1.0f, "Gran Torino ",      3000,  Keys::TorinoBought,                16.3},
    {17, "Dodge_Challenger",            "Dodge Challenger",            "Dodge",       3.0f, "Dodge Challenger ", 12000, Keys::ChallengerBought,            13.0},
}};
// clang-format on

/// The row of a car number, or nullptr (4, 0, below -1, above 17).
constexpr const CarRow* find(std::int32_t carNumber) {
    for (const CarRow& row : kRows)
        if (row.carNumber == carNumber) return &row;
    return nullptr;
}

/// The dealer's price of a car in dollars; 0 for a number without a row.
constexpr std::int32_t price(std::int32_t carNumber) {
    const CarRow* row = find(carNumber);
    return row ? row->price : 0;
}

/// The opponents-only model, which no car number names.
inline constexpr std::string_view kOpponentOnlyTemplate = "Ford_crown_victoria_lx_1998";

/// The name the player knows a template by: its row's display name, "Ford Crown
/// Victoria" for the opponents-only model, the template name itself otherwise.
constexpr std::string_view modelName(std::string_view templateName) {
    for (const CarRow& row : kRows)
        if (row.templateName == templateName) return row.displayName;
    if (templateName == kOpponentOnlyTemplate) return "Ford Crown Victoria";
    if (templateName == "Ford_Gran_Torino") return "Ford Gran Torino"; // the model browser's name for it
    return templateName;
}

/// The resource name of the small side view of a car template ("Cars/Side/<template>"),
/// drawn white to take a paint's colour as its tint.
inline std::string sidePictureName(std::string_view templateName) {
    return "Cars/Side/" + std::string(templateName);
}

} // namespace CarTable
