// What the shop says each part's next step changes: the amounts come from the tuning
// objects the car is given, so a change to the tuning table shows in the shop.
#include <gtest/gtest.h>

#include <string>

#include "career/UpgradePart.h"

TEST(UpgradePart, NextStepSaysWhatTheTuningTableChanges) {
    struct Case {
        size_t part; // index in kUpgradeParts
        int level;
        double massKg;
        const char* says;
    } cases[] = {
        {0, 0, 0, "TORQUE 0% \u2192 +2.5%"},
        {0, 2, 0, "TORQUE +5% \u2192 +7.5%"},
        {1, 0, 0, "GEARBOX TORQUE -13% \u2192 -12%"},
        {2, 4, 0, "DIFF. TORQUE -2% \u2192 0%"},
        {2, 5, 0, "DIFF. TORQUE 0% \u2192 +2%"},
        {3, 0, 1300, "ROLLING MASS 1300 \u2192 1261 kg"},
        {4, 5, 0, "ROLLING FRICTION 0.010 \u2192 0.008"},
        {0, 6, 0, ""}, // the top level has no next step
        {4, 9, 0, ""},
        {3, -1, 1300, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kUpgradeParts[c.part].NextStep(c.level, c.massKg), c.says)
            << kUpgradeParts[c.part].name << " " << c.level;
}
