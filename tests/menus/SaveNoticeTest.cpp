// The saving banner: on every screen of the game, hidden while the profile store is
// quiet, on top with the store's message when it has one, and with an export button
// only when the store offers one.
#include <gtest/gtest.h>

#include <string>

#include "content/Game.h"
#include "host/Host.h"
#include "menus/SaveNotice.h"

namespace {

struct Store : host::MemoryProfileStore {
    std::string notice;
    bool exportOffered = false;
    int exports = 0;
    std::string saveNotice() const override { return notice; }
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

        store.notice = "Progress can't be saved: disk full";
        h.stepOnce();
        EXPECT_TRUE(banner->activeInHierarchy());
        EXPECT_EQ(h.find("SaveNoticeText")->getComponent<host::Text>()->text, store.notice);
        EXPECT_FALSE(h.find("ExportSave")->activeInHierarchy());
        // On top: a finger on the banner reaches the banner, not what lies beneath.
        h.layoutUi();
        auto* rect = banner->getComponent<host::UiRect>();
        const host::Vec2 middle = (rect->worldMin() + rect->worldMax()) * 0.5f;
        host::GameObject* hit = h.uiHitTest(middle);
        ASSERT_NE(hit, nullptr);
        bool inBanner = false;
        for (host::Transform* t = &hit->transform(); t; t = t->parent())
            inBanner |= &t->gameObject() == banner;
        EXPECT_TRUE(inBanner) << hit->name;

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
