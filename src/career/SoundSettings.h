// The sound-effects and music volumes: two rows of the settings table, read as
// untrusted values (anything outside 0 to 1 is clamped, a value that is not a finite
// number reads as the default of 1). The settings screen calls the setters; the game's sound director
// puts both into the host's mixer every frame, so a change is heard at once.
#pragma once

#include "host/Host.h"

class SoundSettings {
public:
    static constexpr float kDefaultVolume = 1.0f;

    static float EffectsVolume(host::ProfileStore& profile);
    static float MusicVolume(host::ProfileStore& profile);
    /// Stores the volume clamped to 0 to 1 (a value that is not a number changes nothing).
    static void SetEffectsVolume(host::ProfileStore& profile, float volume);
    static void SetMusicVolume(host::ProfileStore& profile, float volume);
    /// Puts the profile's two volumes into the host's mixer.
    static void Apply(host::Host& host);
};
