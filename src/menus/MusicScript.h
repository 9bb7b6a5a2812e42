// The background music: one track on the object tagged "Music", kept across screen
// changes. The map starts it, the race screens pause it and the results resume it.
#pragma once

#include "host/Host.h"

class MusicScript : public host::ComponentOf<MusicScript> {
public:
    /// The audio source on the same object, found at onCreate.
    host::Ref<host::AudioSource> _audioSource;

    void onCreate() override;
    void remapRefs(const host::CloneMap& map) override;

    /// Starts the track unless it is already playing (a playing track is not restarted).
    void PlayMusic();
    void PauseMusic();
    void ContinueMusic();
};
