/*
 * Ties the effects and music volumes to their PlayerSettings entries and hands both to the audio
 * output in Apply.
 */
#include "career/SoundSettings.h"

#include "profile/PlayerSettings.h"

float SoundSettings::EffectsVolume(host::ProfileStore& profile) {
    return PlayerSettings::level(profile, PlayerSettings::soundVolume);
}

float SoundSettings::MusicVolume(host::ProfileStore& profile) {
    return PlayerSettings::level(profile, PlayerSettings::musicVolume);
}

// Takes only the profile, not the host, so a new volume reaches the audio fields when Apply next
// runs.
void SoundSettings::SetEffectsVolume(host::ProfileStore& profile, float volume) {
    PlayerSettings::setLevel(profile, PlayerSettings::soundVolume, volume);
}

void SoundSettings::SetMusicVolume(host::ProfileStore& profile, float volume) {
    PlayerSettings::setLevel(profile, PlayerSettings::musicVolume, volume);
}

void SoundSettings::Apply(host::Host& host) {
    host.audio().effectsVolume = EffectsVolume(host.profile());
    host.audio().musicVolume = MusicVolume(host.profile());
}
