// A car's stored levels: the seven slots' keys and defaults, and which values reach a car.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "host/ProfileStore.h"
#include "vehicle/Car.h"
#include "vehicle/CarLevels.h"

TEST(CarLevels, EveryFieldHasOneSlotWithItsOwnKey) {
    std::set<std::string_view> keys;
    for (const TuningSlot& slot : kTuningSlots) {
        keys.insert(slot.levelKey);
        EXPECT_EQ(&tuningSlot(slot.level), &slot) << slot.levelKey; // and no other slot has its field
    }
    EXPECT_EQ(keys.size(), kTuningSlots.size());
    EXPECT_EQ(sizeof(CarLevels), kTuningSlots.size() * sizeof(std::int32_t)); // no field without a slot
}

TEST(CarLevels, ReadsTheCarsKeysWithTheirDefaults) {
    host::MemoryProfileStore p;
    p.writeInt("engineLevel12", 4);
    p.writeInt("gripLevel12", 9);              // above the top level: read as 6
    p.writeInt("bodyLevel12", -4);             // below 0: read as 0
    p.writeInt("differentialGearsLevel12", 5); // a preset no table knows: read as stored
    p.writeInt("transGearsLevel12", 2);
    p.writeInt("bodyLevel1", 6);          // another car's key
    p.writeInt("differentialLevel-1", 3); // car -1 writes "-1"
    const CarLevels stored = CarLevels::read(p, 12, 1);
    EXPECT_EQ(stored.engineLevel, 4);
    EXPECT_EQ(stored.transmissionLevel, 0);
    EXPECT_EQ(stored.transGearsLevel, 2);
    EXPECT_EQ(stored.differentialLevel, 0);
    EXPECT_EQ(stored.differentialGearsLevel, 5);
    EXPECT_EQ(stored.bodyLevel, 0);
    EXPECT_EQ(stored.gripLevel, 6);
    EXPECT_EQ(CarLevels::read(p, 12, 0).transmissionLevel, 0);
    EXPECT_EQ(CarLevels::read(p, 3, 1).differentialGearsLevel, 1); // absent preset: the caller's default
    EXPECT_EQ(CarLevels::read(p, 3, 0).differentialGearsLevel, 0);
    EXPECT_EQ(CarLevels::read(p, -1, 0).differentialLevel, 3);
    EXPECT_EQ(stored.upgradeSteps(), 4 + 6);
}

TEST(CarLevels, UpgradeStepsCountOnlyTheFiveUpgradesAndDoNotWrap) {
    CarLevels l;
    l.transGearsLevel = l.differentialGearsLevel = 2;
    EXPECT_EQ(l.upgradeSteps(), 0);
    l.engineLevel = l.transmissionLevel = l.differentialLevel = l.bodyLevel = l.gripLevel = INT32_MAX;
    EXPECT_EQ(l.upgradeSteps(), 5LL * INT32_MAX);
}

TEST(CarLevels, ValidValuesReachTheCarAndOthersLeaveItsTuning) {
    Car car;
    car.engineTuning = EngineTuning(TuningType::Level2TunerSpec);
    car.transmissionGearsTuning = TransmissionGearsTuning(GearsTuningType::ShortSportsSpec);
    car.tiresTuning = TiresTuning(TuningType::Level3SportsSpec);
    CarLevels l;
    l.engineLevel = 7; // above the top level: kept
    l.transmissionLevel = 6;
    l.transGearsLevel = 3; // above the top preset: kept
    l.differentialLevel = 0;
    l.differentialGearsLevel = 2;
    l.bodyLevel = 5;
    l.gripLevel = -1; // negative: kept
    l.applyTo(car);
    EXPECT_EQ(car.engineTuning.type, TuningType::Level2TunerSpec);
    EXPECT_EQ(car.transmissionTuning.type, TuningType::Level6MagicSpec);
    EXPECT_EQ(car.transmissionGearsTuning.type, GearsTuningType::ShortSportsSpec);
    EXPECT_EQ(car.differentialTuning.type, TuningType::Level0Stock);
    EXPECT_EQ(car.differentialGearsTuning.type, GearsTuningType::ShortDragSpec);
    EXPECT_EQ(car.bodyTuning.type, TuningType::Level5DragSpec);
    EXPECT_EQ(car.tiresTuning.type, TuningType::Level3SportsSpec);
}
