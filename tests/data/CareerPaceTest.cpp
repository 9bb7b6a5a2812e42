// The career pace's prices: the standard pace is the game's own prices to the dollar, the
// long one each tier's row of the table, rounded to $10 and kept in range; the pace is
// read from the profile like every setting (missing or damaged: standard).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "data/CarTable.h"
#include "data/CareerPace.h"
#include "host/ProfileStore.h"
#include "profile/PlayerSettings.h"

namespace {

constexpr std::int32_t kStandard = PlayerSettings::kStandardPace, kLong = PlayerSettings::kLongPace;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

} // namespace

TEST(CareerPace, PricesPerTierAtBothPaces) {
    struct Case {
        std::int32_t dollars, pace, tier, price;
    } cases[] = {
        // The standard pace changes nothing, whatever the tier.
        {3000, kStandard, 1, 3000},
        {80000, kStandard, 5, 80000},
        {650, kStandard, 9, 650},
        {7, kStandard, 0, 7},
        // Long: each tier's row, to the nearest $10.
        {3000, kLong, 1, 3750},    // a tier-1 car: 125 %
        {650, kLong, 1, 810},      // 812.50
        {6000, kLong, 2, 7500},    // a tier-2 car: 125 %
        {12000, kLong, 3, 19200},  // 160 %
        {30000, kLong, 4, 67500},  // 225 %
        {80000, kLong, 5, 216000}, // 270 %
        {19500, kLong, 5, 52650},  // the dearest upgrade step of a tier-5 car
        // Tiers past the table's ends take its first and last rows.
        {1000, kLong, 0, 1250},
        {1000, kLong, -3, 1250},
        {1000, kLong, 6, 2700},
        // Nothing is free that was not, nothing negative grows, nothing overflows.
        {0, kLong, 3, 0},
        {-500, kLong, 3, -500},
        {kMax, kLong, 5, kMax},
        {kMax / 2, kLong, 1, 1342177280},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CareerPace::Price(c.dollars, c.pace, c.tier), c.price)
            << c.dollars << " at pace " << c.pace << ", tier " << c.tier;
}

TEST(CareerPace, EachTierCostsMoreThanTheStandardAndTheFirstCarStaysAffordable) {
    std::int32_t tier = 0;
    for (const CareerPace::TierRow& row : CareerPace::kTiers) {
        EXPECT_EQ(row.tier, ++tier) << "one row per tier, in order";
        EXPECT_GT(row.longPricePercent, 100) << "tier " << row.tier;
        EXPECT_EQ(CareerPace::PricePercent(kStandard, row.tier), 100);
        EXPECT_EQ(CareerPace::PricePercent(kLong, row.tier), row.longPricePercent);
    }
    // The first-start money (4000) buys a tier-1 car at the long pace too: a fresh
    // career is never left without a car to race.
    for (const CarRow& car : CarTable::kRows) {
        if (car.price > 0 && car.defaultLevel == 1.0f) {
            EXPECT_LE(CareerPace::Price(car.price, kLong, 1), 4000) << car.displayName;
        }
    }
}

TEST(CareerPace, TheProfileSaysThePaceAndADamagedValueIsStandard) {
    host::MemoryProfileStore p;
    EXPECT_EQ(CareerPace::Price(p, 3000, 1), 3000) << "missing";
    p.writeInt(PlayerSettings::careerPace.key, kLong);
    EXPECT_EQ(CareerPace::Price(p, 3000, 1), 3750);
    struct Case {
        const char* what;
        std::int32_t stored;
    } damaged[] = {{"above the range", 2},
                   {"below it", -1},
                   {"the lowest int", std::numeric_limits<std::int32_t>::min()}};
    for (const Case& c : damaged) {
        p.writeInt(PlayerSettings::careerPace.key, c.stored);
        EXPECT_EQ(CareerPace::Price(p, 3000, 1), 3000) << c.what;
    }
    p.clear();
    p.writeFloat(PlayerSettings::careerPace.key, 1.0f); // a float where an int belongs
    EXPECT_EQ(CareerPace::Price(p, 3000, 1), 3000);
    EXPECT_EQ(PlayerSettings::careerPace.defaultValue, kStandard);
    EXPECT_EQ(PlayerSettings::valueName(PlayerSettings::careerPace, kStandard), "Standard");
}
