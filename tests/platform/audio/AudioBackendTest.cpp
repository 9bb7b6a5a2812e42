// The OpenAL backend on OpenAL Soft's null device: nothing is made before it is asked
// for nor on the first frame, a volume of 0 makes no AL source and no clip, an engine
// streams, and a one-shot plays on a source of its own until it ends.
#include <gtest/gtest.h>

#include <memory>

#include "audio/AudioBackend.h"
#include "host/Host.h"
#include "sound/EngineInput.h"

namespace {

class Backend : public ::testing::Test {
protected:
    host::Host h;
    al::AudioBackend audio;
    host::AudioSource* music = nullptr;
    host::AudioSource* engine = nullptr;

    void SetUp() override {
        if (!audio.init()) GTEST_SKIP() << "no OpenAL device here";
        h.registerScreen("A", [this](host::Host& hh) {
            host::GameObject& m = hh.createObject("Music");
            music = &m.addComponent<host::AudioSource>();
            music->cue = "Music";
            music->group = host::AudioGroup::Music;
            music->loop = true;
            host::GameObject& e = hh.createObject("Engine");
            engine = &e.addComponent<host::AudioSource>();
            auto in = std::make_shared<sound::EngineInput>();
            in->voice = sound::EngineVoice::of(sound::EngineLayout::V8CrossPlane,
                                               sound::Aspiration::Atmospheric, 6.0f);
            in->rpm = 3000;
            engine->live = in;
        });
        h.loadScreen("A");
    }
    void frame() {
        h.tick(1.0 / 60.0);
        audio.update(h);
    }
};

TEST_F(Backend, VolumeZeroMakesNoSourceAndNothingIsMadeEarly) {
    frame();
    EXPECT_EQ(audio.voices(), 0) << "nothing plays yet: no AL source";
    music->play();
    frame();
    EXPECT_EQ(audio.clipsMade(), 0) << "the music is only queued on the first frame it plays";
    // Both groups at 0: no source, nothing made, however long it runs.
    h.audio().effectsVolume = 0.0f;
    h.audio().musicVolume = 0.0f;
    engine->play();
    h.audio().playOnce("UiClick");
    audio.update(h);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(audio.voices(), 0);
    EXPECT_EQ(audio.clipsMade(), 0);
    // Back up: the engine streams at once, the music once its steps are done.
    h.audio().effectsVolume = 1.0f;
    h.audio().musicVolume = 1.0f;
    frame();
    EXPECT_EQ(audio.voices(), 2);
    for (int i = 0; i < 120 && audio.clipsMade() == 0; ++i) frame();
    EXPECT_EQ(audio.clipsMade(), 1) << "the music, made in steps between frames";
    h.audio().playOnce("UiClick"); // as a button pressed in this frame's tick asks
    audio.update(h);
    EXPECT_EQ(audio.voices(), 3) << "the click on a source of its own";
    EXPECT_EQ(audio.clipsMade(), 2);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(audio.voices(), 2) << "and gone when it has played";
}

} // namespace

namespace {

// Mixed through the loopback device (no sound card): an engine placed on the listener's
// right is heard on the right, and further off it is quieter.
TEST(BackendMix, APlacedEngineIsPannedAndAttenuatedByWhereItIs) {
    struct Heard {
        double left = 0, right = 0;
    };
    auto hear = [](float side, float ahead) {
        host::Host h;
        al::AudioBackend audio;
        Heard heard;
        if (!audio.initLoopback(48000)) return heard;
        host::AudioSource* engine = nullptr;
        h.registerScreen("A", [&](host::Host& hh) {
            host::GameObject& ear = hh.createObject("Ear");
            ear.transform().setLocalRotation(host::Quat::euler(0.0f, 180.0f, 0.0f)); // down the strip
            ear.addComponent<host::AudioListener>();
            const host::Vec3 right = ear.transform().right(), forward = ear.transform().forward();
            host::GameObject& car = hh.createObject("Car");
            car.transform().setPosition(right * side + forward * ahead);
            engine = &car.addComponent<host::AudioSource>();
            auto in = std::make_shared<sound::EngineInput>();
            in->voice = sound::EngineVoice::of(sound::EngineLayout::V8CrossPlane,
                                               sound::Aspiration::Atmospheric, 6.0f);
            in->rpm = 4000;
            in->throttle = in->load = 1.0f;
            engine->live = in;
            engine->spatial = true;
        });
        h.loadScreen("A");
        engine->play();
        std::vector<float> out(2 * 800);
        for (int frame = 0; frame < 60; ++frame) {
            h.tick(1.0 / 60.0);
            audio.update(h);
            audio.render(out.data(), 800);
            if (frame < 20) continue; // past the start
            for (size_t i = 0; i < out.size(); i += 2) {
                heard.left += double(out[i]) * out[i];
                heard.right += double(out[i + 1]) * out[i + 1];
            }
        }
        return heard;
    };
    const Heard onTheRight = hear(4.0f, 2.0f), onTheLeft = hear(-4.0f, 2.0f), farAhead = hear(4.0f, 60.0f);
    if (onTheRight.left + onTheRight.right == 0.0) GTEST_SKIP() << "no loopback device in this OpenAL";
    EXPECT_GT(onTheRight.right, 2.0 * onTheRight.left);
    EXPECT_GT(onTheLeft.left, 2.0 * onTheLeft.right);
    EXPECT_LT(farAhead.left + farAhead.right, 0.1 * (onTheRight.left + onTheRight.right))
        << "60 m off: quieter";
}

} // namespace
