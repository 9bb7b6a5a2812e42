#include "AudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "audio/Latest.h"

#include "host/Host.h"
#include "sound/EngineInput.h"
#include "sound/EngineSynth.h"
#include "sound/SoundBank.h"

namespace al {

namespace {

constexpr int kStreamRate = 44100; ///< live sounds, Hz
#ifdef __EMSCRIPTEN__
// Web Audio schedules queued buffers from a timer and a page's frames stall more
// often: a deeper queue, about 93 ms.
constexpr int kStreamChunk = 1024; ///< samples per queued buffer
constexpr int kStreamBuffers = 4;
#else
constexpr int kStreamChunk = 512; ///< samples per queued buffer (11.6 ms)
constexpr int kStreamBuffers = 5; ///< queued ahead: about 58 ms
#endif
#ifdef __EMSCRIPTEN__
constexpr bool kAudioThread = false; // the page has one thread: the game's frame refills the queues
#else
constexpr bool kAudioThread = true;
#endif
constexpr auto kFeedPeriod = std::chrono::milliseconds(4); ///< the audio thread tops the queues up this often
constexpr double kBankBudget = 0.003;                      ///< seconds per frame spent making long clips
constexpr float kDuckedMusic = 0.45f;                      ///< music gain under a UI sound (-7 dB)

struct Buffer {
    std::weak_ptr<const host::AudioClip> clip;
    ALuint buffer = 0;
    std::int64_t lastUsed = 0;
};

/// A live sound's synthesiser and its queue of buffers. The game publishes the values
/// it follows each frame; the audio thread (or, without one, the game's frame) makes
/// the samples and refills the queue.
struct Stream {
    ALuint source = 0;
    al::Latest<sound::EngineInput> input;
    std::atomic<bool> playing{false}; ///< refilled only while set
    std::atomic<bool> restart{false}; ///< played again: the synthesiser starts afresh
    std::mutex lock;                  ///< held while the queue or the synthesiser is touched
    std::unique_ptr<sound::EngineSynth> synth;
    std::vector<ALuint> buffers; ///< every buffer this stream owns
    std::vector<ALuint> idle;    ///< the ones not queued
    std::vector<float> mono;
    std::vector<std::int16_t> pcm;
};

/// The AL source that mirrors one AudioSource.
struct Voice {
    host::Ref<host::AudioSource> ref;
    ALuint source = 0;
    const host::AudioClip* clip = nullptr;
    unsigned plays = 0;
    host::AudioSource::State applied = host::AudioSource::State::Stopped;
    std::int64_t seen = 0;
    std::shared_ptr<Stream> stream;
};

/// A one-shot playing on its own AL source until it ends.
struct Shot {
    ALuint source = 0;
    std::shared_ptr<const host::AudioClip> clip;
    double endsAt = 0.0; ///< seconds of the backend's clock
    bool ducks = false;
};

bool sameVoice(const sound::EngineVoice& a, const sound::EngineVoice& b) {
    return a.layout == b.layout && a.aspiration == b.aspiration && a.cylinders == b.cylinders &&
           a.displacementL == b.displacementL;
}

std::int16_t toPcm(float s) {
    s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    return static_cast<std::int16_t>(std::lround(s * 32767.0f));
}

/// Takes back the buffers the source has played and makes the queue full again from
/// the newest values. The caller holds the stream's lock where there is an audio thread.
void refill(Stream& s, std::atomic<std::int64_t>& made) {
    // The flag before the values: a restart is seen with the values published before it.
    const bool restart = s.restart.exchange(false, std::memory_order_acquire);
    const sound::EngineInput& in = s.input.read();
    if (restart) s.synth.reset();
    if (!s.synth || !sameVoice(s.synth->voice(), in.voice))
        s.synth = std::make_unique<sound::EngineSynth>(in.voice, kStreamRate);
    ALint processed = 0;
    alGetSourcei(s.source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(s.source, 1, &b);
        if (b) s.idle.push_back(b);
    }
    ALint queued = 0;
    alGetSourcei(s.source, AL_BUFFERS_QUEUED, &queued);
    s.mono.resize(kStreamChunk);
    s.pcm.resize(kStreamChunk);
    while (queued < kStreamBuffers && !s.idle.empty()) {
        ALuint b = s.idle.back();
        s.idle.pop_back();
        s.synth->render(in, s.mono.data(), kStreamChunk);
        for (int i = 0; i < kStreamChunk; ++i) s.pcm[size_t(i)] = toPcm(s.mono[size_t(i)]);
        alBufferData(b, AL_FORMAT_MONO16, s.pcm.data(), ALsizei(kStreamChunk * sizeof(std::int16_t)),
                     kStreamRate);
        alSourceQueueBuffers(s.source, 1, &b);
        ++queued;
        made.fetch_add(kStreamChunk, std::memory_order_relaxed);
    }
    ALint state = AL_INITIAL;
    alGetSourcei(s.source, AL_SOURCE_STATE, &state);
    // A queue that ran dry (a long frame) stops the source: start it again.
    if (state != AL_PLAYING && queued > 0) alSourcePlay(s.source);
}

} // namespace

struct AudioBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
#ifdef ALC_SOFT_loopback
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
#endif
    sound::SoundBank bank;
    std::unordered_map<const host::AudioClip*, Buffer> buffers;
    std::unordered_map<const host::AudioSource*, Voice> voices;
    std::vector<Shot> shots;
    std::vector<ALuint> suspendedSources;
    bool suspended = false;
    bool outOfSources = false;
    std::int64_t frame = 0;
    double clock = 0.0; ///< seconds of frames seen
    float duck = 1.0f;  ///< music gain for ducking, 1 when nothing ducks it

    // The audio thread, on a sound card: the engines' synthesis is off the game's frame.
    // A recording (loopback) makes them in the frame, so each frame's sound is exact.
    bool threaded = false;
    std::thread feeder;
    std::mutex feedLock; ///< guards `feeding` and `feedStop`
    std::condition_variable feedWake;
    std::vector<std::shared_ptr<Stream>> feeding;
    bool feedStop = false;
    std::atomic<std::int64_t> liveSamples{0}; ///< made for live sounds so far

    bool open(ALCdevice* d, const ALCint* attributes);
    ALuint bufferFor(const std::shared_ptr<const host::AudioClip>& clip);
    void release(Voice& v);
    void feed(Voice& v, const sound::EngineInput& in, bool restarted);
    void halt(Voice& v, bool stop);
    void playShots(host::Host& h);
    void startFeeder();
    void stopFeeder();
    void feedLoop();
};

void AudioBackend::Impl::startFeeder() {
    if (!kAudioThread || feeder.joinable()) return;
    feedStop = false;
    threaded = true;
#ifndef __EMSCRIPTEN__
    feeder = std::thread([this] { feedLoop(); });
#endif
}

void AudioBackend::Impl::stopFeeder() {
    if (!feeder.joinable()) return;
    {
        std::lock_guard<std::mutex> g(feedLock);
        feedStop = true;
    }
    feedWake.notify_all();
    feeder.join();
    threaded = false;
}

void AudioBackend::Impl::feedLoop() {
    std::vector<std::shared_ptr<Stream>> now;
    std::unique_lock<std::mutex> g(feedLock);
    while (!feedStop) {
        now = feeding;
        g.unlock();
        for (const std::shared_ptr<Stream>& s : now) {
            if (!s->playing.load(std::memory_order_acquire)) continue;
            std::lock_guard<std::mutex> sg(s->lock);
            // Looked at again under the lock: the game may have stopped or freed it since.
            if (s->playing.load(std::memory_order_relaxed)) refill(*s, liveSamples);
        }
        now.clear();
        g.lock();
        feedWake.wait_for(g, kFeedPeriod);
    }
}

bool AudioBackend::Impl::open(ALCdevice* d, const ALCint* attributes) {
    if (!d) return false;
    device = d;
    context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
        return false;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return true;
}

void AudioBackend::Impl::release(Voice& v) {
    if (!v.source) return;
    std::unique_lock<std::mutex> sg;
    if (v.stream) {
        {
            std::lock_guard<std::mutex> g(feedLock);
            feeding.erase(std::remove(feeding.begin(), feeding.end(), v.stream), feeding.end());
        }
        // The audio thread may still hold it for this round: it finds it stopped.
        sg = std::unique_lock<std::mutex>(v.stream->lock);
        v.stream->playing = false;
    }
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    alDeleteSources(1, &v.source);
    v.source = 0;
    if (v.stream) {
        if (!v.stream->buffers.empty())
            alDeleteBuffers(ALsizei(v.stream->buffers.size()), v.stream->buffers.data());
        v.stream->buffers.clear();
        v.stream->idle.clear();
        sg.unlock();
        v.stream.reset();
    }
}

ALuint AudioBackend::Impl::bufferFor(const std::shared_ptr<const host::AudioClip>& clip) {
    const host::AudioClip* c = clip.get();
    auto it = buffers.find(c);
    if (it != buffers.end()) {
        if (it->second.clip.lock().get() == c) {
            it->second.lastUsed = frame;
            return it->second.buffer;
        }
        // A new clip at the address of a freed one: drop the stale buffer.
        for (auto& [k, v] : voices)
            if (v.clip == c) {
                alSourceStop(v.source);
                alSourcei(v.source, AL_BUFFER, 0);
                v.clip = nullptr;
            }
        alDeleteBuffers(1, &it->second.buffer);
        buffers.erase(it);
    }
    Buffer b;
    b.clip = clip;
    b.lastUsed = frame;
    if (!c->samples.empty() && c->sampleRate > 0) {
        std::vector<std::int16_t> pcm(c->samples.size());
        for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = toPcm(c->samples[i]);
        alGetError();
        alGenBuffers(1, &b.buffer);
        alBufferData(b.buffer, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * sizeof(std::int16_t)),
                     ALsizei(c->sampleRate));
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &b.buffer);
            b.buffer = 0;
        }
    }
    buffers[c] = b;
    return b.buffer;
}

void AudioBackend::Impl::feed(Voice& v, const sound::EngineInput& in, bool restarted) {
    if (!v.stream) {
        auto s = std::make_shared<Stream>();
        s->source = v.source;
        // Every buffer made here, on the game's thread, so the audio thread never asks
        // OpenAL for anything that can fail.
        s->buffers.resize(size_t(kStreamBuffers));
        alGetError();
        alGenBuffers(kStreamBuffers, s->buffers.data());
        if (alGetError() != AL_NO_ERROR) s->buffers.clear();
        s->idle = s->buffers;
        v.stream = s;
        s->input.publish(in);
        if (threaded) {
            std::lock_guard<std::mutex> g(feedLock);
            feeding.push_back(s);
        }
    } else {
        v.stream->input.publish(in);
    }
    Stream& s = *v.stream;
    if (restarted) s.restart.store(true, std::memory_order_release);
    if (!threaded) {
        refill(s, liveSamples);
    } else if (!s.playing.exchange(true)) {
        feedWake.notify_one(); // its first samples now, not at the thread's next round
    }
}

void AudioBackend::Impl::halt(Voice& v, bool stop) {
    std::unique_lock<std::mutex> g;
    if (v.stream) {
        g = std::unique_lock<std::mutex>(v.stream->lock);
        v.stream->playing = false;
    }
    if (!stop) {
        alSourcePause(v.source);
        return;
    }
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0); // unqueues everything
    if (v.stream) {
        v.stream->idle = v.stream->buffers;
        v.stream->synth.reset();
    }
}

void AudioBackend::Impl::playShots(host::Host& h) {
    for (auto it = shots.begin(); it != shots.end();) {
        ALint state = AL_STOPPED;
        alGetSourcei(it->source, AL_SOURCE_STATE, &state);
        // Done when OpenAL says so, or by the game's clock (a device that lags behind).
        if ((state != AL_PLAYING && state != AL_INITIAL) || clock > it->endsAt + 0.25) {
            alDeleteSources(1, &it->source);
            it = shots.erase(it);
        } else {
            ++it;
        }
    }
    const float effects = h.audio().groupVolume(host::AudioGroup::Effects);
    for (host::OneShot& one : h.audio().takeOneShots()) {
        if (effects <= 0.0f || suspended) continue;
        std::shared_ptr<const host::AudioClip> clip = bank.clip(one.cue);
        ALuint buffer = clip ? bufferFor(clip) : 0;
        if (!buffer) continue;
        Shot s;
        alGetError();
        alGenSources(1, &s.source);
        if (alGetError() != AL_NO_ERROR) continue;
        alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(s.source, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcef(s.source, AL_GAIN, std::clamp(one.volume, 0.0f, 1.0f) * effects);
        alSourcei(s.source, AL_BUFFER, ALint(buffer));
        alSourcePlay(s.source);
        s.clip = clip;
        s.endsAt = clock + clip->seconds();
        s.ducks = one.ducksMusic;
        shots.push_back(std::move(s));
    }
}

AudioBackend::AudioBackend() : impl_(std::make_unique<Impl>()) {}
AudioBackend::~AudioBackend() {
    shutdown();
}

bool AudioBackend::init() {
    Impl& m = *impl_;
    if (m.context) return true;
    if (!m.open(alcOpenDevice(nullptr), nullptr)) return false;
    m.startFeeder();
    return true;
}

bool AudioBackend::initLoopback(int sampleRate) {
    Impl& m = *impl_;
    if (m.context) return m.loopback;
#ifdef ALC_SOFT_loopback
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    m.renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !m.renderSamples) return false;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    m.loopback = m.open(openLoopback(nullptr), attributes);
    return m.loopback;
#else
    (void)sampleRate;
    return false;
#endif
}

bool AudioBackend::render(float* out, int frames) {
    Impl& m = *impl_;
#ifdef ALC_SOFT_loopback
    if (!m.loopback || !m.renderSamples || frames <= 0) return false;
    m.renderSamples(m.device, out, frames);
    return true;
#else
    (void)out;
    (void)frames;
    return false;
#endif
}

bool AudioBackend::active() const {
    return impl_->context != nullptr;
}
int AudioBackend::voices() const {
    int n = int(impl_->shots.size());
    for (auto& [k, v] : impl_->voices)
        if (v.source) ++n;
    return n;
}
int AudioBackend::clipsMade() const {
    return impl_->bank.made();
}
bool AudioBackend::synthesisOffFrame() const {
    return impl_->threaded;
}
std::int64_t AudioBackend::liveSamplesMade() const {
    return impl_->liveSamples.load(std::memory_order_relaxed);
}

void AudioBackend::shutdown() {
    Impl& m = *impl_;
    if (!m.context) return;
    m.stopFeeder();
    for (auto& [k, v] : m.voices) m.release(v);
    m.voices.clear();
    for (Shot& s : m.shots) alDeleteSources(1, &s.source);
    m.shots.clear();
    for (auto& [k, b] : m.buffers)
        if (b.buffer) alDeleteBuffers(1, &b.buffer);
    m.buffers.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m.context);
    alcCloseDevice(m.device);
    m.context = nullptr;
    m.device = nullptr;
    m.loopback = false;
}

void AudioBackend::setSuspended(bool suspended) {
    Impl& m = *impl_;
    if (!m.context || suspended == m.suspended) return;
    m.suspended = suspended;
    std::vector<ALuint> all;
    for (auto& [k, v] : m.voices) {
        if (!v.source) continue;
        all.push_back(v.source);
        // Held before pausing, so the audio thread does not start it again; update()
        // lets it refill once the game runs again.
        if (suspended && v.stream) {
            std::lock_guard<std::mutex> g(v.stream->lock);
            v.stream->playing = false;
        }
    }
    for (Shot& s : m.shots) all.push_back(s.source);
    if (suspended) {
        m.suspendedSources.clear();
        for (ALuint s : all) {
            ALint state = 0;
            alGetSourcei(s, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) {
                alSourcePause(s);
                m.suspendedSources.push_back(s);
            }
        }
    } else {
        for (ALuint s : m.suspendedSources)
            if (std::find(all.begin(), all.end(), s) != all.end()) alSourcePlay(s);
        m.suspendedSources.clear();
    }
}

void AudioBackend::update(host::Host& h) {
    Impl& m = *impl_;
    if (!m.context || m.suspended) {
        h.audio().takeOneShots();
        return;
    }
    ++m.frame;
    const double dt = std::clamp(double(h.time().deltaTime()), 0.0, 0.25);
    m.clock += dt;

    // The ear: the first enabled listener on an active object. Our world is
    // left-handed and OpenAL's right-handed, so z flips.
    for (host::AudioListener* l : h.componentsOf<host::AudioListener>()) {
        const host::GameObject& o = l->gameObject();
        if (!l->enabled || o.isDestroyed() || !o.activeInHierarchy()) continue;
        host::Vec3 p = o.transform().position(), f = o.transform().forward(), u = o.transform().up();
        alListener3f(AL_POSITION, p.x, p.y, -p.z);
        const ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
        alListenerfv(AL_ORIENTATION, orientation);
        break;
    }

    m.playShots(h);
    // The music steps back while a UI sound plays: quickly down, slowly back up.
    bool ducking = false;
    for (const Shot& s : m.shots)
        if (s.ducks && s.endsAt > m.clock) ducking = true;
    const float target = ducking ? kDuckedMusic : 1.0f;
    const double tau = ducking ? 0.04 : 0.35;
    m.duck += (target - m.duck) * float(1.0 - std::exp(-dt / tau));

    using State = host::AudioSource::State;
    bool waiting = false; // a source that can be heard waits for its clip
    for (host::AudioSource* a : h.componentsOf<host::AudioSource>()) {
        auto it = m.voices.find(a);
        if (it != m.voices.end() && it->second.ref.get() != a) {
            m.release(it->second);
            m.voices.erase(it);
            it = m.voices.end();
        }
        const float groupVolume = h.audio().groupVolume(a->group);
        const bool live =
            !a->clip && a->cue.empty() && a->live && a->live->recipe() == sound::EngineInput::kRecipe;
        // Nothing to hear: no AL source, nothing made. A group turned to 0 frees its sources.
        if (groupVolume <= 0.0f || (!a->clip && a->cue.empty() && !live)) {
            if (it != m.voices.end()) {
                m.release(it->second);
                m.voices.erase(it);
            }
            continue;
        }
        if (it == m.voices.end()) {
            if (a->state() == State::Stopped) continue; // made when it first plays
            Voice v;
            v.ref = host::Ref<host::AudioSource>(a);
            alGetError();
            alGenSources(1, &v.source);
            if (alGetError() != AL_NO_ERROR) {
                if (!m.outOfSources) h.log().write("AUDIO: out of OpenAL sources; some sounds stay silent");
                m.outOfSources = true;
                continue;
            }
            // A fresh voice for a source already playing picks it up where it is.
            v.plays = a->playCount();
            it = m.voices.emplace(a, std::move(v)).first;
        }
        Voice& v = it->second;
        v.seen = m.frame;

        std::shared_ptr<const host::AudioClip> clip = a->clip;
        if (!clip && !a->cue.empty()) {
            clip = m.bank.clip(a->cue); // nullptr while still being made
            if (!clip && a->state() == State::Playing) waiting = true;
        }
        ALuint buffer = clip ? m.bufferFor(clip) : 0;
        if (!live && clip.get() != v.clip) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, ALint(buffer));
            v.clip = clip.get();
            v.applied = State::Stopped;
        }
        const host::GameObject& o = a->gameObject();
        bool audible = a->enabled && !o.isDestroyed() && o.activeInHierarchy() && (live || buffer != 0);
        float pitch = live ? 1.0f : std::isfinite(a->pitch) ? a->pitch : 1.0f;
        float volume = std::isfinite(a->volume) ? std::clamp(a->volume, 0.0f, 1.0f) : 0.0f;
        volume *= groupVolume * (a->group == host::AudioGroup::Music ? m.duck : 1.0f);
        alSourcef(v.source, AL_GAIN, volume);
        alSourcef(v.source, AL_PITCH, std::clamp(pitch, 0.05f, 8.0f));
        alSourcei(v.source, AL_LOOPING, a->loop && !live ? AL_TRUE : AL_FALSE);
        if (a->spatial) {
            host::Vec3 p = o.transform().position();
            alSourcei(v.source, AL_SOURCE_RELATIVE, AL_FALSE);
            alSource3f(v.source, AL_POSITION, p.x, p.y, -p.z);
            alSourcef(v.source, AL_REFERENCE_DISTANCE, 6.0f);
            alSourcef(v.source, AL_MAX_DISTANCE, 400.0f);
            alSourcef(v.source, AL_ROLLOFF_FACTOR, 1.0f);
        } else {
            alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(v.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
            alSourcef(v.source, AL_ROLLOFF_FACTOR, 0.0f);
        }

        State want = a->state();
        // Silent while its object is off or its pitch is zero; resumes where it was.
        if (want == State::Playing && (!audible || pitch <= 0.0f)) want = State::Paused;
        bool restarted = a->playCount() != v.plays;
        v.plays = a->playCount();
        if (live) {
            // A live sound is made as it plays: refill its queue, or hold it.
            if (want == State::Playing)
                m.feed(v, static_cast<const sound::EngineInput&>(*a->live), restarted);
            else if (want != v.applied || restarted)
                m.halt(v, want == State::Stopped);
            v.applied = want;
            continue;
        }
        ALint alState = AL_INITIAL;
        alGetSourcei(v.source, AL_SOURCE_STATE, &alState);
        if (want == State::Playing) {
            if (restarted) {
                alSourceStop(v.source);
                alSourceRewind(v.source);
                alSourcePlay(v.source);
            } else if (alState == AL_PAUSED) {
                alSourcePlay(v.source);
            } else if (alState != AL_PLAYING && v.applied != State::Playing) {
                // Starting from the host's position (a voice made for a source already under way).
                alSourcef(v.source, AL_SEC_OFFSET, float(a->position()));
                alSourcePlay(v.source);
            }
        } else if (want == State::Paused) {
            if (alState == AL_PLAYING) alSourcePause(v.source);
        } else if (alState == AL_PLAYING || alState == AL_PAUSED) {
            alSourceStop(v.source);
        }
        v.applied = want;
    }

    // Long clips are made between frames, only while someone waits to hear one, and
    // never before the first frame is shown. A recording makes them at once, so a
    // clip starts on the same frame in every run (a time budget depends on the machine).
    if (waiting && m.frame > 1)
        m.bank.work(m.loopback ? std::numeric_limits<double>::infinity() : kBankBudget);

    // Sources gone from the scene.
    for (auto it = m.voices.begin(); it != m.voices.end();) {
        if (it->second.seen != m.frame || !it->second.ref) {
            m.release(it->second);
            it = m.voices.erase(it);
        } else {
            ++it;
        }
    }
    // Buffers of clips nobody holds any more.
    if (m.frame % 300 == 0) {
        for (auto it = m.buffers.begin(); it != m.buffers.end();) {
            bool used = false;
            for (auto& [k, v] : m.voices)
                if (v.clip == it->first) used = true;
            for (const Shot& s : m.shots)
                if (s.clip.get() == it->first) used = true;
            if (!used && (it->second.clip.expired() || m.frame - it->second.lastUsed > 300)) {
                if (it->second.buffer) alDeleteBuffers(1, &it->second.buffer);
                it = m.buffers.erase(it);
            } else {
                ++it;
            }
        }
    }
}

} // namespace al
