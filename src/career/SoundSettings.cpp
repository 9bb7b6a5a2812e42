#include "career/SoundSettings.h"

#include <algorithm>
#include <cmath>

#include "profile/ProfileKeys.h"

namespace {

float read(host::ProfileStore& profile, std::string_view key) {
    float v = profile.readFloat(key, SoundSettings::kDefaultVolume);
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : SoundSettings::kDefaultVolume;
}

void write(host::ProfileStore& profile, std::string_view key, float volume) {
    if (std::isfinite(volume)) profile.writeFloat(key, std::clamp(volume, 0.0f, 1.0f));
}

} // namespace

float SoundSettings::EffectsVolume(host::ProfileStore& profile) {
    return read(profile, ProfileKeys::soundVolume);
}

float SoundSettings::MusicVolume(host::ProfileStore& profile) {
    return read(profile, ProfileKeys::musicVolume);
}

void SoundSettings::SetEffectsVolume(host::ProfileStore& profile, float volume) {
    write(profile, ProfileKeys::soundVolume, volume);
}

void SoundSettings::SetMusicVolume(host::ProfileStore& profile, float volume) {
    write(profile, ProfileKeys::musicVolume, volume);
}

void SoundSettings::Apply(host::Host& host) {
    host.audio().effectsVolume = EffectsVolume(host.profile());
    host.audio().musicVolume = MusicVolume(host.profile());
}
