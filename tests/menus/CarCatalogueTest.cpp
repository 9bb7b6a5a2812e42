/*
 * Checks the table of car models, which is looked up by car number in two ways: one for placing a
 * car and one for the browser, which answers some numbers differently. The numbers have gaps, and
 * one without an entry gives a null pointer, so callers must test the result. A walk over all
 * entries then checks that numbers are unique, levels are whole and the sold models are the
 * expected set.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "menus/CarCatalogue.h"

TEST(CarCatalogue, PlacementTable) {
    struct Case {
        int car;
        const char* templ;
        const char* name;
        const char* brand;
        float level;
    } cases[] = {
        {-1, "none", " ", "none", 0.0f},
        {1, "Ford_gran_torino_1974", "Ford Gran Torino", "Ford", 1.0f},
        {16, "Ford_Gran_Torino_1974", "Ford Gran Torino", "Ford", 1.0f},
        {2, "shelby_gt500_1967", "Shelby GT500", "Mustang", 2.0f},
        {3, "BMW_E30", "BMW E30", "BMW", 1.0f},
        {6, "Nissan_GTR_R32", "Nissan Skyline R32 GT-R", "Nissan", 1.0f},
        {10, "Nissan_GTR_R34", "Nissan Skyline R34 GT-R", "Nissan", 2.0f},
        {11, "Nissan_GTR_R35", "Nissan R35 GT-R", "Nissan", 4.0f},
        {17, "Dodge_Challenger", "Dodge Challenger", "Dodge", 3.0f},
    };
    for (const Case& c : cases) {
        const CarCatalogueEntry* e = CarCatalogue::Lookup(c.car);
        ASSERT_NE(e, nullptr) << c.car;
        EXPECT_EQ(e->templateName, c.templ);
        EXPECT_EQ(e->displayName, c.name);
        EXPECT_EQ(e->brand, c.brand);
        EXPECT_EQ(e->defaultLevel, c.level);
    }
    for (int none : {0, 4, 18, -2, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        EXPECT_EQ(CarCatalogue::Lookup(none), nullptr) << none;
}

TEST(CarCatalogue, BrowserVariant) {
    // The two lookups swap roles here: 0 has an entry only in the browser, and -1 only in the
    // placement table.
    const CarCatalogueEntry* zero = CarCatalogue::LookupBrowser(0);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->templateName, "BMW_E30");
    EXPECT_EQ(zero->displayName, "BMW E30");
    EXPECT_EQ(zero->defaultLevel, 1.0f);
    EXPECT_EQ(CarCatalogue::LookupBrowser(16)->templateName, "Ford_Gran_Torino");
    EXPECT_EQ(CarCatalogue::LookupBrowser(16)->displayName, "Ford Gran Torino");
    EXPECT_EQ(CarCatalogue::LookupBrowser(-1), nullptr);
    EXPECT_EQ(CarCatalogue::LookupBrowser(4), nullptr);
    // Compares pointers: where the browser has nothing of its own, it hands out the same entry,
    // not a copy.
    EXPECT_EQ(CarCatalogue::LookupBrowser(12), CarCatalogue::Lookup(12));
}

TEST(CarCatalogue, FifteenModelsSoldEachLabelEndingInOneSpace) {
    std::set<int> numbers, sold;
    for (const CarCatalogueEntry& e : CarCatalogue::Entries()) {
        EXPECT_TRUE(numbers.insert(e.carNumber).second) << "twice: " << e.carNumber;
        EXPECT_EQ(e.defaultLevel, float(int(e.defaultLevel)));
        // An empty label marks a model that is not sold; skipping it also keeps back() off an
        // empty string.
        if (e.dealerLabel.empty()) continue;
        sold.insert(e.carNumber);
        EXPECT_EQ(e.dealerLabel.back(), ' ') << e.carNumber;
        EXPECT_NE(e.dealerLabel[e.dealerLabel.size() - 2], ' ') << e.carNumber;
    }
    EXPECT_EQ(sold, (std::set<int>{2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
}
