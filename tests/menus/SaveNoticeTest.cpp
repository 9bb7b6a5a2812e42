// The saving banner: on every screen of the game, hidden while the profile store is
// quiet, on top with the store's message when it has one, and with an export button
// only when the store offers one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/Game.h"
#include "host/Host.h"
#include "menus/SaveNotice.h"

namespace {

struct Store : host::MemoryProfileStore {
    std::string notice;
    bool failing = false;
    bool exportOffered = false;
    int exports = 0;
    std::string saveNotice() const override { return notice; }
    bool saveFailing() const override { return failing; }
    bool offersExport() const override { return exportOffered; }
    void exportSave() override { ++exports; }
};

TEST(SaveNotice, EveryScreenShowsTheStoresNoticeOnTop) {
    const char* screens[] = {"Map",    "Garage",     "CarDealer", "Upgrades",   "Customization",
                             "Tuning", "CasualRace", "StoryRace", "RaceResults"};
    for (const char* screen : screens) {
        SCOPED_TRACE(screen);
        host::Host h;
        Store store;
        store.writeInt("carNumber", 3);
        h.setProfile(&store);
        registerGame(h);
        h.loadScreen(screen);
        h.stepOnce();
        host::GameObject* banner = h.find("SaveNoticeBanner");
        ASSERT_NE(banner, nullptr);
        EXPECT_FALSE(banner->activeInHierarchy()); // nothing to say

        // A note first (calm), then a failing save (the warning colour).
        store.notice = "Progress saved in another tab was loaded.";
        h.stepOnce();
        EXPECT_TRUE(banner->activeInHierarchy());
        auto* notice = h.componentsOf<SaveNotice>().front();
        EXPECT_EQ(banner->getComponent<host::Image>()->color, notice->noteColor);
        store.notice = "Progress can't be saved: disk full";
        store.failing = true;
        h.stepOnce();
        EXPECT_EQ(banner->getComponent<host::Image>()->color, notice->troubleColor);
        EXPECT_NE(notice->troubleColor, notice->noteColor);
        EXPECT_EQ(h.find("SaveNoticeText")->getComponent<host::Text>()->text, store.notice);
        EXPECT_FALSE(h.find("ExportSave")->activeInHierarchy());
        // Drawn over everything else, and only to be read: it catches no finger.
        const std::vector<host::GameObject*> order = h.uiDrawOrder();
        auto at = std::find(order.begin(), order.end(), banner);
        ASSERT_NE(at, order.end());
        for (auto later = at + 1; later != order.end(); ++later)
            EXPECT_TRUE((*later)->name.rfind("SaveNotice", 0) == 0 ||
                        (*later)->name.rfind("ExportSave", 0) == 0)
                << (*later)->name << " is drawn over the banner";
        EXPECT_FALSE(banner->getComponent<host::Image>()->raycastTarget);

        store.exportOffered = true;
        h.stepOnce();
        host::GameObject* exportButton = h.find("ExportSave");
        ASSERT_TRUE(exportButton->activeInHierarchy());
        auto* b = exportButton->getComponent<host::Button>();
        h.invoke([b] {
            b->press();
            b->release(true);
        });
        EXPECT_EQ(store.exports, 1);

        store.notice.clear(); // saved again
        h.stepOnce();
        EXPECT_FALSE(banner->activeInHierarchy());
        h.setProfile(nullptr);
    }
}

} // namespace
