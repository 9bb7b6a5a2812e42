// Audio data and sources. The host keeps the play state; the platform's audio
// backend mixes the playing sources of the scene.
//
// A source plays either a clip the game made (`clip`) or a sound the backend makes
// on demand from a named recipe (`cue`), or follows live values the game sets every
// frame (`live`, an engine's revs and load). Headless hosts have no backend, so cues
// and live sounds cost nothing there: no samples are ever made.
#pragma once

#include <memory>
#include <string>
#include <string_view>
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

/// Which volume setting a sound follows.
enum class AudioGroup { Effects, Music };

/// Values a sound made while it plays follows. The game updates them every frame; the
/// backend's renderer for `recipe()` reads them. Derived types carry the values.
class LiveSound {
public:
    virtual ~LiveSound() = default;
    /// Names the renderer, e.g. "Engine".
    virtual std::string_view recipe() const = 0;
};

class AudioSource final : public ComponentOf<AudioSource> {
public:
    enum class State { Stopped, Playing, Paused };

    std::shared_ptr<const AudioClip> clip;
    /// With no clip: the recipe the backend makes the clip from, the first time it plays.
    std::string cue;
    /// With no clip and no cue: the live values the backend renders while it plays.
    std::shared_ptr<LiveSound> live;
    float volume = 1.0f;
    float pitch = 1.0f; ///< playback rate, 1 is the clip's own pitch (a live sound makes its own)
    bool loop = false;
    bool spatial = false; ///< attenuated by distance to the listener and panned
    AudioGroup group = AudioGroup::Effects;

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

/// A sound played once and forgotten (a click, a beep): no object needed.
struct OneShot {
    std::string cue;         ///< recipe name
    float volume = 1.0f;     ///< 0 to 1, before the group's volume
    bool ducksMusic = false; ///< the music steps back while it plays
};

/// The game's side of the mixer: the volume settings and the one-shots of this frame.
/// The backend applies the volumes and takes the one-shots after every tick; a host
/// without a backend drops them at the start of the next tick.
class AudioMixer {
public:
    /// 0 to 1: every sound but the music. At 0 nothing of the group is made or played.
    float effectsVolume = 1.0f;
    /// 0 to 1: the music.
    float musicVolume = 1.0f;

    /// Queues a one-shot; does nothing at volume 0 (of the sound or of its group).
    void playOnce(std::string cue, float volume = 1.0f, bool ducksMusic = false);
    /// The one-shots queued since the last call.
    std::vector<OneShot> takeOneShots();
    const std::vector<OneShot>& pending() const { return pending_; }
    /// The group's setting, clamped to 0 to 1 (NaN reads as 0).
    float groupVolume(AudioGroup group) const;

private:
    std::vector<OneShot> pending_;
};

} // namespace host
