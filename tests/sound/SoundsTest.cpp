// Sounds made in code: every engine voice fires at its layout's frequency, bounces off
// its limiter in rhythm, joins its cycle without a click, and sounds unlike the others;
// the clips are seamless where they loop and quiet at their ends where they do not;
// the music is made in steps, and nothing is made before it is asked for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SoundMeasures.h"
#include "content/CarTemplates.h"
#include "sound/EngineSynth.h"
#include "sound/Music.h"
#include "sound/SoundBank.h"

namespace {

using sound::Aspiration;
using sound::EngineInput;
using sound::EngineLayout;
using sound::EngineSynth;
using sound::EngineVoice;

constexpr int kRate = 44100;

EngineInput steady(const EngineVoice& v, double rpm, float throttle = 1.0f, float load = 1.0f) {
    EngineInput in;
    in.voice = v;
    in.idleRpm = 900.0;
    in.maxRpm = 7500.0;
    in.rpm = rpm;
    in.throttle = throttle;
    in.load = load;
    in.boost = throttle;
    return in;
}

std::vector<float> render(const EngineVoice& v, const EngineInput& in, double seconds) {
    EngineSynth synth(v, kRate);
    std::vector<float> out(size_t(seconds * kRate));
    // In blocks, as the backend renders.
    for (size_t i = 0; i < out.size(); i += 512)
        synth.render(in, out.data() + i, int(std::min<size_t>(512, out.size() - i)));
    return out;
}

const EngineVoice& voiceOf(const char* templateName) {
    const content::CarPhysicsRow* row = content::carPhysics(templateName);
    EXPECT_NE(row, nullptr) << templateName;
    static const EngineVoice none{};
    return row ? row->voice : none;
}

TEST(EngineVoices, EachFiresAtItsLayoutsFrequency) {
    struct Case {
        EngineLayout layout;
        Aspiration aspiration;
        int cylinders;
        double rpm;
    };
    const Case cases[] = {
        {EngineLayout::I4, Aspiration::Atmospheric, 4, 3000},
        {EngineLayout::I6, Aspiration::Atmospheric, 6, 4500},
        {EngineLayout::I6, Aspiration::TwinTurbo, 6, 6000},
        {EngineLayout::V6, Aspiration::TwinTurbo, 6, 5000},
        {EngineLayout::V8CrossPlane, Aspiration::Atmospheric, 8, 2500},
        {EngineLayout::V8CrossPlane, Aspiration::Supercharged, 8, 5500},
        {EngineLayout::V8FlatPlane, Aspiration::Atmospheric, 8, 8000},
        {EngineLayout::V10, Aspiration::Atmospheric, 10, 7000},
        {EngineLayout::V12, Aspiration::Atmospheric, 12, 6000},
        {EngineLayout::W16, Aspiration::TwinTurbo, 16, 4000},
    };
    for (const Case& c : cases) {
        EngineVoice v = EngineVoice::of(c.layout, c.aspiration, 5.0f);
        ASSERT_EQ(v.cylinders, c.cylinders);
        const double f = c.rpm / 60.0 * c.cylinders / 2.0;
        EXPECT_DOUBLE_EQ(v.firingHz(c.rpm), f);
        std::vector<float> x = render(v, steady(v, c.rpm), 0.5);
        x.erase(x.begin(), x.begin() + kRate / 10); // past the start
        // The strongest line from a third of the firing frequency to one and a half
        // times it is the firing frequency: the pitch the ear follows.
        double found = measure::strongest(x, kRate, f * 0.3, f * 1.6, f * 0.004);
        EXPECT_NEAR(found / f, 1.0, 0.01) << "layout " << int(c.layout) << " at " << c.rpm << " RPM";
    }
}

TEST(EngineVoices, FollowTheRevsAndGrowWithLoad) {
    const EngineVoice v = voiceOf("BMW_E30");
    // Pitch follows the revs: twice the revs, twice the firing frequency.
    for (double rpm : {2000.0, 4000.0, 6500.0}) {
        std::vector<float> x = render(v, steady(v, rpm), 0.4);
        x.erase(x.begin(), x.begin() + kRate / 10);
        double f = v.firingHz(rpm);
        EXPECT_NEAR(measure::strongest(x, kRate, f * 0.7, f * 1.3, f * 0.004) / f, 1.0, 0.01) << rpm;
    }
    // Louder with the throttle and the revs; the overrun (off the throttle, in gear, high
    // revs) is quieter than full load and has a different colour.
    auto level = [&](double rpm, float throttle, float load) {
        std::vector<float> x = render(v, steady(v, rpm, throttle, load), 0.5);
        return measure::rms(x, kRate / 5);
    };
    EXPECT_GT(level(5000, 1.0f, 1.0f), 1.4 * level(5000, 0.0f, 0.0f));
    EXPECT_GT(level(6000, 1.0f, 1.0f), level(2000, 1.0f, 1.0f));
    std::vector<float> full = render(v, steady(v, 5000, 1.0f, 1.0f), 0.5);
    std::vector<float> coast = render(v, steady(v, 5000, 0.0f, 0.0f), 0.5);
    EXPECT_GT(measure::bandDistance(measure::bands(full, kRate), measure::bands(coast, kRate)), 2.0);
}

TEST(EngineVoices, TheLimiterCutsInARhythm) {
    for (const char* car : {"Ford_Gran_Torino", "Ferrari_458_Italia", "Toyota_Supra_Mk4"}) {
        const EngineVoice v = voiceOf(car);
        EngineInput in = steady(v, 7500);
        in.limiter = true;
        std::vector<float> x = render(v, in, 1.2);
        // The loudness in 5 ms slices rises and falls at the limiter's rhythm.
        const size_t slice = kRate / 200;
        std::vector<float> envelope;
        for (size_t i = kRate / 5; i + slice <= x.size(); i += slice)
            envelope.push_back(float(measure::rms(x, i, i + slice)));
        double mean = 0;
        for (float e : envelope) mean += e;
        mean /= double(envelope.size());
        for (float& e : envelope) e -= float(mean);
        double rhythm = measure::strongest(envelope, 200, 3.0, 40.0, 0.25);
        EXPECT_NEAR(rhythm, EngineSynth::kLimiterHz, 0.5) << car;
        // Without the limiter the loudness is steady: no such rhythm.
        in.limiter = false;
        std::vector<float> y = render(v, in, 1.2);
        double cutDepth = 0, steadyDepth = 0;
        for (size_t i = kRate / 5; i + slice <= x.size(); i += slice) {
            cutDepth = std::max(cutDepth, measure::rms(x, i, i + slice));
            steadyDepth = std::max(steadyDepth, measure::rms(y, i, i + slice));
        }
        double cutMin = 1e9, steadyMin = 1e9;
        for (size_t i = kRate / 5; i + slice <= x.size(); i += slice) {
            cutMin = std::min(cutMin, measure::rms(x, i, i + slice));
            steadyMin = std::min(steadyMin, measure::rms(y, i, i + slice));
        }
        EXPECT_LT(cutMin / cutDepth, 0.5 * steadyMin / steadyDepth) << car << ": the cut is heard";
    }
}

TEST(EngineVoices, EveryVoiceJoinsItsCycleWithoutAClick) {
    for (const content::CarPhysicsRow& row : content::carPhysicsTable()) {
        EngineSynth synth(row.voice, kRate);
        for (int bank = 0; bank < 2; ++bank) {
            std::vector<float> cycle = synth.cycle(bank);
            ASSERT_EQ(cycle.size(), size_t(EngineSynth::kCycleTable));
            if (measure::peak(cycle) == 0.0) continue; // an inline engine's empty second bank
            EXPECT_LE(measure::seamRatio(cycle), 1.0) << row.templateName << " bank " << bank;
        }
        // And the rendered voice stays in range.
        std::vector<float> x = render(row.voice, steady(row.voice, 6000), 0.3);
        EXPECT_LT(measure::peak(x), 1.0) << row.templateName;
        EXPECT_GT(measure::rms(x), 0.05) << row.templateName;
    }
}

TEST(EngineVoices, TheSixNamedCarsSoundUnlikeEachOther) {
    const char* cars[] = {"Ford_Gran_Torino",
                          "BMW_E30",
                          "Toyota_Supra_Mk4",
                          "Ferrari_458_Italia",
                          "Lamborghini_Aventador_Sport",
                          "Bugatti_Chiron"};
    std::vector<std::vector<double>> spectra;
    for (const char* car : cars) {
        const EngineVoice& v = voiceOf(car);
        std::vector<float> x = render(v, steady(v, 4500), 0.6);
        x.erase(x.begin(), x.begin() + kRate / 10);
        spectra.push_back(measure::bands(x, kRate));
    }
    for (size_t a = 0; a < spectra.size(); ++a)
        for (size_t b = a + 1; b < spectra.size(); ++b) {
            double d = measure::bandDistance(spectra[a], spectra[b]);
            EXPECT_GT(d, 3.0) << cars[a] << " / " << cars[b];
        }
}

TEST(Clips, LoopsAreSeamlessAndOneShotsEndInSilence) {
    struct Case {
        const char* cue;
        bool loops;
        double minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"UiClick", false, 0.02, 0.1}, {"Cash", false, 0.3, 1.5},   {"Fanfare", false, 1.0, 3.0},
        {"Amber", false, 0.1, 0.4},    {"Green", false, 0.2, 0.8},  {"ShiftClunk", false, 0.05, 0.3},
        {"BlowOff", false, 0.2, 1.0},  {"Whoosh", false, 0.5, 1.5}, {"TyreSqueal", true, 0.5, 3.0},
        {"Wind", true, 1.0, 5.0},      {"Crowd", true, 2.0, 10.0},  {"Music", true, 20.0, 40.0}};
    sound::SoundBank bank;
    for (const Case& c : cases) {
        std::shared_ptr<const host::AudioClip> clip = bank.clip(c.cue);
        while (!clip && bank.busy()) {
            bank.work(1.0);
            clip = bank.clip(c.cue);
        }
        ASSERT_TRUE(clip) << c.cue;
        EXPECT_GE(clip->seconds(), c.minSeconds) << c.cue;
        EXPECT_LE(clip->seconds(), c.maxSeconds) << c.cue;
        EXPECT_LT(measure::peak(clip->samples), 0.95) << c.cue;
        EXPECT_GT(measure::peak(clip->samples), 0.2) << c.cue;
        if (c.loops) {
            EXPECT_LE(measure::seamRatio(clip->samples), 1.0) << c.cue << ": the loop clicks where it wraps";
        } else {
            EXPECT_LT(std::fabs(clip->samples.front()), 0.02) << c.cue;
            EXPECT_LT(std::fabs(clip->samples.back()), 0.02) << c.cue;
        }
    }
    EXPECT_EQ(bank.clip("NoSuchSound"), nullptr);
}

TEST(SoundBank, MakesNothingUntilAskedAndTheMusicInSteps) {
    sound::SoundBank bank;
    EXPECT_EQ(bank.made(), 0);
    EXPECT_FALSE(bank.busy());
    // The music is queued, not made, when first asked for; work() makes it a step at a
    // time (the smallest budget still runs one step), and it is the same music as the
    // job run at once.
    EXPECT_EQ(bank.clip("Music"), nullptr);
    EXPECT_TRUE(bank.busy());
    int calls = 0;
    while (bank.busy()) {
        bank.work(0.0);
        ++calls;
    }
    EXPECT_GT(calls, 10) << "spread over many frames";
    std::shared_ptr<const host::AudioClip> music = bank.clip("Music");
    ASSERT_TRUE(music);
    EXPECT_EQ(music->samples, sound::musicJob().finish()->samples);
    EXPECT_EQ(bank.clip("Music"), music) << "made once";
    EXPECT_EQ(bank.made(), 1);
}

} // namespace
