// The OpenAL backend on OpenAL Soft's null device: nothing is made before it is asked
// for nor on the first frame, a volume of 0 makes no AL source and no clip, an engine
// streams (on the audio thread), and a one-shot plays on a source of its own until it ends.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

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

// On a sound card the engines are made on the audio thread: the queue stays full while
// the game's frame stands still (a long frame), stops filling when the engine stops,
// and an engine freed while the thread is filling it goes quietly.
TEST_F(Backend, AnEngineIsMadeOnTheAudioThreadBetweenFrames) {
    using namespace std::chrono_literals;
    ASSERT_TRUE(audio.synthesisOffFrame()) << "the desktop makes its engines on an audio thread";
    engine->play();
    frame();
    const std::int64_t first = audio.liveSamplesMade();
    // The queue holds under 0.1 s: a quarter of a second heard needs the thread.
    const auto until = std::chrono::steady_clock::now() + 2s;
    while (audio.liveSamplesMade() - first < 44100 / 4 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(10ms);
    EXPECT_GE(audio.liveSamplesMade() - first, 44100 / 4) << "made while no frame ran";

    engine->stop();
    frame();
    std::this_thread::sleep_for(20ms);
    const std::int64_t stopped = audio.liveSamplesMade();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(audio.liveSamplesMade(), stopped) << "nothing made for a stopped engine";

    // Played again, then its object destroyed mid-stream, many times over.
    for (int i = 0; i < 20; ++i) {
        engine->play();
        frame();
        std::this_thread::sleep_for(2ms);
        engine->pause();
        frame();
        engine->unPause();
        frame();
    }
    h.destroy(engine->gameObject());
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(audio.voices(), 0);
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

namespace {

// A recording (loopback) is the same in every run: the music, made in steps on a
// sound card, is made at once there and is heard from the third frame however fast the
// machine is, and two runs give the same samples.
TEST(BackendMix, ARecordingIsTheSameInEveryRun) {
    struct Run {
        std::vector<float> samples;
        int firstHeard = -1; ///< frame
    };
    auto record = [] {
        host::Host h;
        al::AudioBackend audio;
        Run run;
        if (!audio.initLoopback(48000)) return run;
        host::AudioSource* music = nullptr;
        h.registerScreen("A", [&](host::Host& hh) {
            music = &hh.createObject("Music").addComponent<host::AudioSource>();
            music->cue = "Music";
            music->group = host::AudioGroup::Music;
            music->loop = true;
        });
        h.loadScreen("A");
        music->play();
        std::vector<float> out(2 * 800);
        for (int frame = 1; frame <= 10; ++frame) {
            h.tick(1.0 / 60.0);
            audio.update(h);
            audio.render(out.data(), 800);
            run.samples.insert(run.samples.end(), out.begin(), out.end());
            for (float s : out)
                if (s != 0.0f && run.firstHeard < 0) run.firstHeard = frame;
        }
        return run;
    };
    const Run a = record(), b = record();
    if (a.samples.empty()) GTEST_SKIP() << "no loopback device in this OpenAL";
    EXPECT_EQ(a.firstHeard, 3)
        << "made once the first frame is shown (not over later frames), heard from the next";
    EXPECT_TRUE(a.samples == b.samples);
}

} // namespace
