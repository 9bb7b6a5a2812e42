#include "menus/CarCatalogue.h"

#include <array>

#include "profile/ProfileKeys.h"
#include "host/Host.h"
#include "vehicle/Car.h"

namespace {

constexpr std::array<CarCatalogueEntry, 17> kCatalogue = {{
    {-1, "none", " ", "none", 0.0f, ""},
    {1, "Ford_gran_torino_1974", "Ford Gran Torino", "Ford", 1.0f, ""},
    {2, "shelby_gt500_1967", "Shelby GT500", "Mustang", 2.0f, "GT500 "},
    {3, "BMW_E30", "BMW E30", "BMW", 1.0f, "E30 "},
    {5, "Aston_Martin_One", "Aston Martin One", "AstonMartin", 4.0f, "One 77 "},
    {6, "Nissan_GTR_R32", "Nissan Skyline R32 GT-R", "Nissan", 1.0f, "Skyline R32 "},
    {7, "Chevrolet_Corvette_C7", "Chevrolet Corvette C7", "Corvette", 4.0f, "Corvette C7 "},
    {8, "Bugatti_Chiron", "Bugatti Chiron", "Bugatti", 5.0f, "Chiron "},
    {9, "Koenigsegg_Agera_One1", "Koenigsegg Agera One:1", "Koenigsegg", 5.0f, "Agera One:1 "},
    {10, "Nissan_GTR_R34", "Nissan Skyline R34 GT-R", "Nissan", 2.0f, "Skyline R34 "},
    {11, "Nissan_GTR_R35", "Nissan R35 GT-R", "Nissan", 4.0f, "GT-R R35 "},
    {12, "Ferrari_458_Italia", "Ferrari 458 Italia", "Ferrari", 4.0f, "458 Italia "},
    {13, "Lamborghini_Aventador_Sport", "Lamborghini Aventador Sport", "Lamborghini", 4.0f, "Aventador "},
    {14, "Ford_Mustang_GT350", "Ford Mustang GT350", "Mustang", 3.0f, "GT350 "},
    {15, "Toyota_Supra_Mk4", "Toyota Supra Mk4", "Toyota", 2.0f, "Supra Mk4 "},
    {16, "Ford_Gran_Torino_1974", "Ford Gran Torino", "Ford", 1.0f, "Gran Torino "},
    {17, "Dodge_Challenger", "Dodge Challenger", "Dodge", 3.0f, "Dodge Challenger "},
}};

const CarCatalogueEntry* row(std::int32_t carNumber) {
    for (const CarCatalogueEntry& e : kCatalogue)
        if (e.carNumber == carNumber) return &e;
    return nullptr;
}

// The browser's differences from the table: 0 shows the E30, 16 has its own template name.
constexpr CarCatalogueEntry kBrowserZero = {0, "BMW_E30", "BMW E30", "BMW", 1.0f, "E30 "};
constexpr CarCatalogueEntry kBrowserTorino = {16,   "Ford_Gran_Torino", "Ford Gran Torino", "Ford",
                                              1.0f, "Gran Torino "};

} // namespace

std::span<const CarCatalogueEntry> CarCatalogue::Entries() {
    return kCatalogue;
}

const CarCatalogueEntry* CarCatalogue::Lookup(std::int32_t carNumber) {
    return row(carNumber);
}

const CarCatalogueEntry* CarCatalogue::LookupBrowser(std::int32_t carNumber) {
    if (carNumber == 0) return &kBrowserZero;
    if (carNumber == 16) return &kBrowserTorino;
    if (carNumber == -1) return nullptr;
    return row(carNumber);
}

bool CarCatalogue::Select(const CarCatalogueEntry& entry, host::Ref<Car>& car, std::string& carBrand) {
    host::Host& h = host::current();
    host::GameObject* templ = h.loadTemplate(entry.templateName);
    car = templ ? templ->getComponent<Car>() : nullptr;
    if (!car) return false;
    car->gameObject().name = std::string(entry.displayName);
    carBrand = std::string(entry.brand);
    h.profile().writeFloat(ProfileKeys::carDefaultLevel, entry.defaultLevel);
    return true;
}
