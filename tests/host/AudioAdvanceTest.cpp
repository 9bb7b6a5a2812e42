// The frame loop advances the play position of every enabled audio source of the scene.
#include <gtest/gtest.h>

#include "host/Host.h"

namespace {

std::shared_ptr<const host::AudioClip> tenSeconds() {
    auto c = std::make_shared<host::AudioClip>();
    c->sampleRate = 100;
    c->samples.assign(1000, 0.0f);
    return c;
}

TEST(AudioAdvance, PlayingSourcesFollowTheFramesAndLeaveWithTheirScreen) {
    host::Host h;
    host::AudioSource* playing = nullptr;
    host::AudioSource* disabled = nullptr;
    h.registerScreen("A", [&](host::Host& hh) {
        playing = &hh.createObject("Engine").addComponent<host::AudioSource>();
        disabled = &hh.createObject("Muted").addComponent<host::AudioSource>();
        disabled->enabled = false;
    });
    h.registerScreen("B", [](host::Host& hh) { hh.createObject("Quiet"); });
    h.loadScreen("A");
    playing->clip = disabled->clip = tenSeconds();
    playing->play();
    disabled->play();
    for (int i = 0; i < 30; ++i) h.tick(0.02);
    EXPECT_NEAR(playing->position(), 0.6, 1e-9);
    EXPECT_EQ(disabled->position(), 0.0);

    // A source added later is advanced too; the screen's sources go with the screen.
    host::AudioSource& late = h.createObject("Late").addComponent<host::AudioSource>();
    late.clip = tenSeconds();
    late.play();
    h.tick(0.02);
    EXPECT_NEAR(late.position(), 0.02, 1e-9);
    h.loadScreen("B");
    EXPECT_NO_FATAL_FAILURE(h.tick(0.02));
}

} // namespace
