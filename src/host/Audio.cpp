#include "host/Audio.h"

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

} // namespace host
