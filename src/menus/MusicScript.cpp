/*
 * Wraps the audio source of its own object: onCreate keeps that object across screens and looks
 * the source up, and the playback calls do nothing when there is none.
 */
#include "menus/MusicScript.h"

void MusicScript::onCreate() {
    host().keepAcrossScreens(gameObject());
    _audioSource = gameObject().getComponent<host::AudioSource>();
}

void MusicScript::PlayMusic() {
    if (host::AudioSource* s = _audioSource.get())
        if (!s->isPlaying()) s->play();
}

void MusicScript::PauseMusic() {
    if (host::AudioSource* s = _audioSource.get()) s->pause();
}

void MusicScript::ContinueMusic() {
    if (host::AudioSource* s = _audioSource.get()) s->unPause();
}

void MusicScript::remapRefs(const host::CloneMap& map) {
    map(_audioSource);
}
