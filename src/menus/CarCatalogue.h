// The lookup from car number to car model for the placement and the model browser,
// over the rows of the car table (data/CarTable.h): template resource name, the name
// shown to the player, the brand (which picks the stats panel's logo), the default
// level (base of the car level and multiplier of upgrade prices) and the dealer's
// label. The model browser sees the same rows with three differences (see LookupBrowser).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/CarTable.h"
#include "host/Ref.h"

class Car;

/// A catalogue entry is a row of the car table.
using CarCatalogueEntry = CarRow;

class CarCatalogue {
public:
    /// Every row of the placement's table, in car-number order.
    static std::span<const CarCatalogueEntry> Entries();
    /// The placement's entry for a car number, or nullptr (4, below -1, above 17, and 0).
    static const CarCatalogueEntry* Lookup(std::int32_t carNumber);
    /// The model browser's entry: 0 is the BMW E30, 16 loads "Ford_Gran_Torino", -1 has none.
    static const CarCatalogueEntry* LookupBrowser(std::int32_t carNumber);

    /// Selects an entry for a caller that keeps the current car in `car` and its brand in
    /// `carBrand`: loads the template as a Car into `car`, names it, sets the brand and
    /// writes the default level to "carDefaultLevel". A template that cannot be loaded
    /// (or carries no Car) empties `car` and stops there. Returns whether a car was loaded.
    static bool Select(const CarCatalogueEntry& entry, host::Ref<Car>& car, std::string& carBrand);
};
