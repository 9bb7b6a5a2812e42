// What the map tells the player, by the state of the profile.
#include <gtest/gtest.h>

#include <string>

#include "host/Host.h"
#include "menus/LevelMenu.h"
#include "menus/MapNotices.h"

namespace {

// A profile in memory whose load problem can be set by the test; an empty string stands for a
// profile that loaded well.
struct Store : host::MemoryProfileStore {
    std::string problem;
    std::string loadProblem() const override { return problem; }
};

TEST(MapNotices, TellsTheMostPressingThingFirst) {
    struct Case {
        const char* problem;
        int carNumber; // -2: absent
        float tier;
        int rank;
        const char* expected; // a part of the notice; "" for none
    };
    // The rows run from most to least pressing. The first has a matching car and tier, so only the
    // load problem can give its notice; the last two match as well and must give none.
    const Case cases[] = {
        {"The saved profile was damaged", 3, 1.0f, 1, "The saved profile was damaged"},
        {"", -2, 0.0f, 1, "No car yet: visit the DEALER"},
        {"", 3, 0.0f, 1, "Open UPGRADES once"},
        {"", 3, 1.0f, 2, "need a tier 2 car"},
        {"", 3, 3.0f, 2, "Your car is tier 3"},
        {"", 3, 1.0f, 1, ""},
        {"", 3, 2.0f, 2, ""},
    };
    for (const Case& c : cases) {
        Store s;
        s.problem = c.problem;
        // The key is left out altogether for -2, since a missing number is what means no car yet.
        if (c.carNumber != -2) s.writeInt("carNumber", c.carNumber);
        s.writeFloat("playerCarLevelFloored", c.tier);
        LevelMenu::carRank = c.rank;
        std::string notice = MapNotices::Notice(s);
        if (*c.expected == '\0')
            EXPECT_EQ(notice, "") << c.carNumber << " " << c.tier << " " << c.rank;
        else
            EXPECT_NE(notice.find(c.expected), std::string::npos) << notice;
    }
    // The tier is a static, so it is put back to 1 for the tests that run afterwards.
    LevelMenu::carRank = 1;
}

TEST(MapNotices, NamesTheDistanceOfTheNextCasualRace) {
    EXPECT_EQ(MapNotices::DistanceLabel(402.0), "1/4 MILE (402 m)");
    EXPECT_EQ(MapNotices::DistanceLabel(804.0), "1/2 MILE (804 m)");
    // A distance that is neither of the two named ones is shown in whole metres: 1000.4 becomes
    // 1000.
    EXPECT_EQ(MapNotices::DistanceLabel(1000.4), "1000 m");
}

} // namespace
