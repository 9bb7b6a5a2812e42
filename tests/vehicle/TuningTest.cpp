// Upgrade and gearing tables, including the fallback for levels outside the range.
#include <gtest/gtest.h>

#include "vehicle/BodyTuning.h"
#include "vehicle/DifferentialGearsTuning.h"
#include "vehicle/DifferentialTuning.h"
#include "vehicle/EngineTuning.h"
#include "vehicle/TiresTuning.h"
#include "vehicle/TransmissionGearsTuning.h"
#include "vehicle/TransmissionTuning.h"

namespace {
TuningType level(int n) {
    // The cast lets the table use numbers outside the named levels, which is how the fallback rows
    // are reached.
    return static_cast<TuningType>(n);
}
GearsTuningType preset(int n) {
    return static_cast<GearsTuningType>(n);
}
} // namespace

TEST(Tuning, UpgradeTableByLevelWithStockFallback) {
    // The columns differ in meaning. The first three are signed changes, so -0.13 leaves a factor
    // of 0.87, body is a decrease, and tires holds the friction coefficient itself.
    struct Row {
        int level;
        double engine, transmission, differential, body, tires;
    } rows[] = {
        {0, 0.0, -0.13, -0.10, 0.0, 0.020},
        {1, 0.025, -0.12, -0.08, 0.03, 0.018},
        {2, 0.05, -0.11, -0.06, 0.06, 0.016},
        {3, 0.075, -0.10, -0.04, 0.09, 0.014},
        {4, 0.10, -0.09, -0.02, 0.12, 0.012},
        {5, 0.125, -0.08, 0.0, 0.15, 0.010},
        {6, 0.15, -0.07, 0.02, 0.18, 0.008},
        // Out of range: the stock value of each column, not 0.
        {7, 0.0, -0.13, -0.10, 0.0, 0.020},
        {-1, 0.0, -0.13, -0.10, 0.0, 0.020},
        {9, 0.0, -0.13, -0.10, 0.0, 0.020},
        {INT32_MIN, 0.0, -0.13, -0.10, 0.0, 0.020},
        {INT32_MAX, 0.0, -0.13, -0.10, 0.0, 0.020},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        // The comparisons are exact, so the classes must return these very values and not ones
        // computed with rounding.
        EXPECT_EQ(EngineTuning(level(r.level)).GetPercentageIncrease(), r.engine);
        EXPECT_EQ(TransmissionTuning(level(r.level)).GetPercentageIncrease(), r.transmission);
        EXPECT_EQ(DifferentialTuning(level(r.level)).GetPercentageIncrease(), r.differential);
        EXPECT_EQ(BodyTuning(level(r.level)).GetPercentageDecrease(), r.body);
        EXPECT_EQ(TiresTuning(level(r.level)).GetRollingFrictionCoefficient(), r.tires);
        // The stored type keeps the number it was given, even where the percentage falls back to
        // stock: level 7 still reads 7.
        EXPECT_EQ(static_cast<int>(EngineTuning(level(r.level)).type), r.level);
    }
}

TEST(Tuning, GearingPresetsWithZeroFallback) {
    // The same preset raises the gearbox more than the final drive, 0.25 against 0.10 for preset
    // 2. Stock is 0 in both columns, so an unknown preset behaves like stock. 6 is a valid upgrade
    // level but not a gearing preset.
    struct Row {
        int preset;
        double gearbox, finalDrive;
    } rows[] = {{0, 0.0, 0.0}, {1, 0.125, 0.05}, {2, 0.25, 0.10},
                {3, 0.0, 0.0}, {-1, 0.0, 0.0},   {6, 0.0, 0.0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.preset);
        EXPECT_EQ(TransmissionGearsTuning(preset(r.preset)).GetPercentageIncrease(), r.gearbox);
        EXPECT_EQ(DifferentialGearsTuning(preset(r.preset)).GetPercentageIncrease(), r.finalDrive);
    }
}
