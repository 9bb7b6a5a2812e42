// The two volume settings: untrusted values from the profile come back in range, the
// setters store only sane values, and Apply puts them into the host's mixer, where a
// volume of 0 stops one-shots from even being queued.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "career/SoundSettings.h"
#include "host/Host.h"
#include "profile/ProfileKeys.h"

namespace {

TEST(SoundSettings, UntrustedValuesReadBackInRange) {
    struct Case {
        const char* what;
        bool present;
        float stored, read;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {{"absent", false, 0.0f, 1.0f},   {"a half", true, 0.5f, 0.5f},
                          {"off", true, 0.0f, 0.0f},       {"too loud", true, 7.0f, 1.0f},
                          {"negative", true, -3.0f, 0.0f}, {"not a number", true, nan, 1.0f},
                          {"infinite", true, inf, 1.0f}};
    for (const Case& c : cases) {
        host::Host h;
        if (c.present) {
            h.profile().writeFloat(ProfileKeys::soundVolume, c.stored);
            h.profile().writeFloat(ProfileKeys::musicVolume, c.stored);
        }
        EXPECT_FLOAT_EQ(SoundSettings::EffectsVolume(h.profile()), c.read) << c.what;
        EXPECT_FLOAT_EQ(SoundSettings::MusicVolume(h.profile()), c.read) << c.what;
    }
}

TEST(SoundSettings, SettersClampAndApplyReachesTheMixer) {
    host::Host h;
    SoundSettings::SetEffectsVolume(h.profile(), 2.0f);
    SoundSettings::SetMusicVolume(h.profile(), 0.25f);
    EXPECT_FLOAT_EQ(h.profile().readFloat(ProfileKeys::soundVolume), 1.0f);
    SoundSettings::SetMusicVolume(h.profile(), std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(h.profile().readFloat(ProfileKeys::musicVolume), 0.25f) << "a NaN changes nothing";
    SoundSettings::Apply(h);
    EXPECT_FLOAT_EQ(h.audio().effectsVolume, 1.0f);
    EXPECT_FLOAT_EQ(h.audio().musicVolume, 0.25f);

    // At 0 the effects cost nothing: not even a queued one-shot.
    h.audio().playOnce("UiClick");
    EXPECT_EQ(h.audio().pending().size(), 1u);
    SoundSettings::SetEffectsVolume(h.profile(), 0.0f);
    SoundSettings::Apply(h);
    h.tick(1.0 / 60.0); // a host with no backend drops what nobody took
    h.audio().playOnce("UiClick");
    EXPECT_TRUE(h.audio().pending().empty());
}

} // namespace
