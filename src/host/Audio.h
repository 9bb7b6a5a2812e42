// Audio data and sources. The host keeps the play state; the platform's audio
// backend mixes the playing sources of the scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/Component.h"

namespace host {

/// Mono PCM samples, -1 to 1.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

class AudioSource : public ComponentOf<AudioSource> {
public:
    enum class State { Stopped, Playing, Paused };

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f; ///< playback rate, 1 is the clip's own pitch
    bool loop = false;
    bool spatial = false; ///< attenuated by distance to the listener

    void play();    ///< from the start
    void pause();   ///< keeps the position
    void unPause(); ///< resumes a paused source where it stopped
    void stop();
    bool isPlaying() const { return state_ == State::Playing; }
    State state() const { return state_; }
    /// Play position in seconds of the clip.
    double position() const { return position_; }
    /// Advances the position by `seconds` of real time (host frame pass or audio backend).
    void advance(double seconds);
    /// Counts play() calls, so a backend can tell a restart from a resume.
    unsigned playCount() const { return plays_; }

private:
    State state_ = State::Stopped;
    double position_ = 0.0;
    unsigned plays_ = 0;
};

} // namespace host
