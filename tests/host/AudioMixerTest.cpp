// One-shots: a button press queues its click (the race's pedals none), a burst of the
// same cue in one frame plays once, and a host without a backend drops them at the
// next tick instead of piling them up.
#include <gtest/gtest.h>

#include "host/Host.h"

namespace {

TEST(AudioMixer, ButtonsClickAndOneShotsDoNotPileUp) {
    host::Host h;
    host::Button* clicky = nullptr;
    host::Button* quiet = nullptr;
    h.registerScreen("A", [&](host::Host& hh) {
        clicky = &hh.createUiObject("Clicky", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100})
                      .addComponent<host::Button>();
        quiet = &hh.createUiObject("Quiet", nullptr, {0.5f, 0.5f}, {0, 300}, {100, 100})
                     .addComponent<host::Button>();
        quiet->pressSound.clear();
    });
    h.loadScreen("A");
    h.tick(1.0 / 60.0);
    clicky->press();
    clicky->release();
    clicky->press(); // a double tap within one frame
    quiet->press();
    ASSERT_EQ(h.audio().pending().size(), 1u);
    EXPECT_EQ(h.audio().pending()[0].cue, "UiClick");
    EXPECT_TRUE(h.audio().pending()[0].ducksMusic);
    std::vector<host::OneShot> taken = h.audio().takeOneShots();
    EXPECT_EQ(taken.size(), 1u);
    EXPECT_TRUE(h.audio().pending().empty());

    h.audio().playOnce("Cash");
    h.tick(1.0 / 60.0);
    EXPECT_TRUE(h.audio().pending().empty()) << "nobody took it: dropped";
    h.audio().playOnce("Cash", 0.0f);
    h.audio().playOnce("");
    EXPECT_TRUE(h.audio().pending().empty()) << "silent or nameless sounds are not queued";
}

} // namespace
