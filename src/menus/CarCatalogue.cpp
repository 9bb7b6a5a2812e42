/*
 * Answers car-number lookups from the shared car table, with a separate path for the browser's
 * overrides, and turns a found entry into a loaded Car. A lookup can give nullptr, so callers
 * check it before passing the entry to Select.
 */
#include "menus/CarCatalogue.h"

#include "host/Host.h"
#include "profile/ProfileKeys.h"
#include "vehicle/Car.h"

namespace {

// Works on a by-value copy, so the table's row keeps its own template name.
constexpr CarCatalogueEntry withTemplate(CarCatalogueEntry entry, std::string_view templateName) {
    entry.templateName = templateName;
    return entry;
}

// The browser's differences from the table: 0 shows the E30, 16 loads its own spelling
// of the Gran Torino's template.
constexpr std::int32_t kBrowserFirst = 0;
constexpr std::int32_t kBrowserFirstShows = 3;
// Evaluated at compile time: a table without row 16 would fail the build here.
constexpr CarCatalogueEntry kBrowserTorino = withTemplate(*CarTable::find(16), "Ford_Gran_Torino");

} // namespace

std::span<const CarCatalogueEntry> CarCatalogue::Entries() {
    return CarTable::kRows;
}

const CarCatalogueEntry* CarCatalogue::Lookup(std::int32_t carNumber) {
    return CarTable::find(carNumber);
}

const CarCatalogueEntry* CarCatalogue::LookupBrowser(std::int32_t carNumber) {
    if (carNumber == kBrowserFirst) return CarTable::find(kBrowserFirstShows);
    if (carNumber == kBrowserTorino.carNumber) return &kBrowserTorino;
    if (carNumber == -1) return nullptr;
    return CarTable::find(carNumber);
}

bool CarCatalogue::Select(const CarCatalogueEntry& entry, host::Ref<Car>& car, std::string& carBrand) {
    host::Host& h = host::current();
    host::GameObject* templ = h.loadTemplate(entry.templateName);
    car = templ ? templ->getComponent<Car>() : nullptr;
    // On failure carBrand and the stored default level keep their previous values.
    if (!car) return false;
    car->gameObject().name = std::string(entry.displayName);
    carBrand = std::string(entry.brand);
    h.profile().writeFloat(ProfileKeys::carDefaultLevel, entry.defaultLevel);
    return true;
}
