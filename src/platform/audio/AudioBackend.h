// OpenAL backend: plays the scene's audio sources. Shared by the desktop build
// (OpenAL Soft) and the web build (Emscripten's OpenAL on Web Audio).
//
// The host keeps each AudioSource's play state; once per frame update() mirrors it
// onto one AL source per AudioSource and one AL buffer per AudioClip. Clips named by
// a cue are made by the sound bank the first time they play (the music in steps of a
// few milliseconds over the frames after the first); live sounds (engines) are made
// while they play, into a short queue of buffers. On a sound card an audio thread
// makes them and keeps the queues full, the game's frame only publishing the values
// they follow; in the browser and when recording (loopback) the frame refills them,
// so a recording is the same every run. The host's
// one-shots get a short-lived AL source each. Volumes follow the host's AudioMixer; a
// group at volume 0 gets no AL source and nothing made. With no audio device (CI,
// Xvfb) init() fails quietly and update() does nothing.
#pragma once

#include <cstdint>
#include <memory>

namespace host {
class Host;
}

namespace al {

class AudioBackend {
public:
    AudioBackend();
    ~AudioBackend();
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    /// Opens the default device. False when there is none (the game stays silent).
    bool init();
    /// Opens OpenAL Soft's loopback device instead, mixing stereo float samples at
    /// `sampleRate` only when render() asks (recording a run). False where unsupported.
    bool initLoopback(int sampleRate);
    /// Loopback only: mixes the next `frames` stereo frames (interleaved) into `out`.
    bool render(float* out, int frames);
    /// Follows every audio source of the scene; call once per frame after host.tick().
    void update(host::Host& host);
    /// Silences everything (window hidden) or lets it play again.
    void setSuspended(bool suspended);
    void shutdown();
    bool active() const;
    /// AL sources currently in use.
    int voices() const;
    /// Clips the sound bank has made so far.
    int clipsMade() const;
    /// True when live sounds are made on the audio thread, not in update().
    bool synthesisOffFrame() const;
    /// Samples made for live sounds so far.
    std::int64_t liveSamplesMade() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace al
