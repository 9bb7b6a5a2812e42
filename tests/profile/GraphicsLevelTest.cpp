// The graphics setting's rows: High is the full picture the host starts with, the lower
// levels only take detail away, and an untrusted stored value falls back to High.
#include <gtest/gtest.h>

#include "profile/GraphicsLevel.h"
#include "profile/PlayerSettings.h"

TEST(GraphicsLevel, HighIsTheFullPictureAndLowerLevelsOnlyTakeAway) {
    const host::Settings full;
    host::MemoryProfileStore profile;
    host::Settings s;
    s.shadows = false;
    GraphicsLevel::Apply(profile, s); // no setting stored: High
    EXPECT_EQ(s.shadows, full.shadows);
    EXPECT_EQ(s.smokeDetail, full.smokeDetail);
    EXPECT_EQ(s.maxPixelRatio, full.maxPixelRatio);

    const auto& rows = GraphicsLevel::Rows();
    for (size_t k = 1; k < rows.size(); ++k) {
        EXPECT_GE(rows[k].smokeDetail, rows[k - 1].smokeDetail);
        EXPECT_TRUE(rows[k].shadows || !rows[k - 1].shadows);
        if (rows[k].maxPixelRatio > 0.0f) {
            EXPECT_GE(rows[k].maxPixelRatio, rows[k - 1].maxPixelRatio);
        }
    }
    PlayerSettings::write(profile, PlayerSettings::graphicsQuality, PlayerSettings::kLow);
    GraphicsLevel::Apply(profile, s);
    EXPECT_FALSE(s.shadows);
    EXPECT_EQ(s.maxPixelRatio, 1.0f);
    profile.writeInt("graphicsQuality", 7); // not a level
    GraphicsLevel::Apply(profile, s);
    EXPECT_TRUE(s.shadows);
    EXPECT_EQ(s.maxPixelRatio, 0.0f);
}
