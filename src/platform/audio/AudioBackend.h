// OpenAL backend: plays the scene's audio sources. Shared by the desktop build
// (OpenAL Soft) and the web build (Emscripten's OpenAL on Web Audio).
//
// The host keeps each AudioSource's play state; once per frame update() mirrors it
// onto one AL source per AudioSource and one AL buffer per AudioClip. With no audio
// device (CI, Xvfb) init() fails quietly and update() does nothing.
#pragma once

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
    /// Follows every audio source of the scene; call once per frame after host.tick().
    void update(host::Host& host);
    /// Silences everything (window hidden) or lets it play again.
    void setSuspended(bool suspended);
    void shutdown();
    bool active() const;
    /// AL sources currently in use.
    int voices() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace al
