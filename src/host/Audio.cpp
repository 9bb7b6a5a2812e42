/*
 * Keeps the play state of sources and the queue of one-shot sounds, without making any samples. A
 * source moves between stopped, playing and paused, and advance() carries its position along the
 * clip. The mixer collects one-shots until takeOneShots() empties the queue.
 */
#include "host/Audio.h"

#include <algorithm>
#include <cmath>

namespace host {

void AudioSource::play() {
    state_ = State::Playing;
    position_ = 0.0;
    ++plays_;
}

void AudioSource::pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::unPause() {
    if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::stop() {
    state_ = State::Stopped;
    position_ = 0.0;
}

void AudioSource::advance(double seconds) {
    // Without a clip there is no length to measure against, so a cue or live source keeps its
    // position and stays playing until stopped.
    if (state_ != State::Playing || !clip) return;
    double len = clip->seconds();
    if (len <= 0.0) return;
    position_ += seconds * (pitch > 0.0f ? pitch : 0.0f);
    if (position_ >= len) {
        if (loop)
            position_ = std::fmod(position_, len);
        else
            stop();
    }
}

void AudioMixer::playOnce(std::string cue, float volume, bool ducksMusic) {
    // Written as a negated comparison so that a NaN volume is dropped too.
    if (cue.empty() || !(volume > 0.0f) || groupVolume(AudioGroup::Effects) <= 0.0f) return;
    // A burst of the same cue in one frame (a double tap) plays once.
    for (const OneShot& s : pending_)
        if (s.cue == cue) return;
    pending_.push_back({std::move(cue), std::min(volume, 1.0f), ducksMusic});
}

std::vector<OneShot> AudioMixer::takeOneShots() {
    std::vector<OneShot> out;
    out.swap(pending_);
    return out;
}

float AudioMixer::groupVolume(AudioGroup group) const {
    float v = group == AudioGroup::Music ? musicVolume : effectsVolume;
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

} // namespace host
