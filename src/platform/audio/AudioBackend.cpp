#include "AudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "host/Host.h"

namespace al {

namespace {

struct Buffer {
    std::weak_ptr<const host::AudioClip> clip;
    ALuint buffer = 0;
    std::int64_t lastUsed = 0;
};

/// The AL source that mirrors one AudioSource.
struct Voice {
    host::Ref<host::AudioSource> ref;
    ALuint source = 0;
    const host::AudioClip* clip = nullptr;
    unsigned plays = 0;
    host::AudioSource::State applied = host::AudioSource::State::Stopped;
    std::int64_t seen = 0;
};

} // namespace

struct AudioBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unordered_map<const host::AudioClip*, Buffer> buffers;
    std::unordered_map<const host::AudioSource*, Voice> voices;
    std::vector<ALuint> suspendedSources;
    bool suspended = false;
    bool outOfSources = false;
    std::int64_t frame = 0;

    ALuint bufferFor(const std::shared_ptr<const host::AudioClip>& clip);
    void release(Voice& v) {
        if (!v.source) return;
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
        v.source = 0;
    }
};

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
        for (size_t i = 0; i < pcm.size(); ++i) {
            float s = c->samples[i];
            s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
            pcm[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
        }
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

AudioBackend::AudioBackend() : impl_(std::make_unique<Impl>()) {}
AudioBackend::~AudioBackend() {
    shutdown();
}

bool AudioBackend::init() {
    Impl& m = *impl_;
    if (m.context) return true;
    m.device = alcOpenDevice(nullptr);
    if (!m.device) return false;
    m.context = alcCreateContext(m.device, nullptr);
    if (!m.context || !alcMakeContextCurrent(m.context)) {
        if (m.context) alcDestroyContext(m.context);
        alcCloseDevice(m.device);
        m.context = nullptr;
        m.device = nullptr;
        return false;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return true;
}

bool AudioBackend::active() const {
    return impl_->context != nullptr;
}
int AudioBackend::voices() const {
    return int(impl_->voices.size());
}

void AudioBackend::shutdown() {
    Impl& m = *impl_;
    if (!m.context) return;
    for (auto& [k, v] : m.voices) m.release(v);
    m.voices.clear();
    for (auto& [k, b] : m.buffers)
        if (b.buffer) alDeleteBuffers(1, &b.buffer);
    m.buffers.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m.context);
    alcCloseDevice(m.device);
    m.context = nullptr;
    m.device = nullptr;
}

void AudioBackend::setSuspended(bool suspended) {
    Impl& m = *impl_;
    if (!m.context || suspended == m.suspended) return;
    m.suspended = suspended;
    if (suspended) {
        m.suspendedSources.clear();
        for (auto& [k, v] : m.voices) {
            ALint state = 0;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) {
                alSourcePause(v.source);
                m.suspendedSources.push_back(v.source);
            }
        }
    } else {
        for (ALuint s : m.suspendedSources)
            for (auto& [k, v] : m.voices)
                if (v.source == s) alSourcePlay(s);
        m.suspendedSources.clear();
    }
}

void AudioBackend::update(host::Host& h) {
    Impl& m = *impl_;
    if (!m.context || m.suspended) return;
    ++m.frame;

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

    using State = host::AudioSource::State;
    for (host::AudioSource* a : h.componentsOf<host::AudioSource>()) {
        auto it = m.voices.find(a);
        if (it != m.voices.end() && it->second.ref.get() != a) {
            m.release(it->second);
            m.voices.erase(it);
            it = m.voices.end();
        }
        if (it == m.voices.end()) {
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
            it = m.voices.emplace(a, v).first;
        }
        Voice& v = it->second;
        v.seen = m.frame;

        ALuint buffer = a->clip ? m.bufferFor(a->clip) : 0;
        if (a->clip.get() != v.clip) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, ALint(buffer));
            v.clip = a->clip.get();
            v.applied = State::Stopped;
        }
        const host::GameObject& o = a->gameObject();
        bool audible = a->enabled && !o.isDestroyed() && o.activeInHierarchy() && buffer != 0;
        float pitch = std::isfinite(a->pitch) ? a->pitch : 1.0f;
        float volume = std::isfinite(a->volume) ? std::clamp(a->volume, 0.0f, 1.0f) : 0.0f;
        alSourcef(v.source, AL_GAIN, volume);
        alSourcef(v.source, AL_PITCH, std::clamp(pitch, 0.05f, 8.0f));
        alSourcei(v.source, AL_LOOPING, a->loop ? AL_TRUE : AL_FALSE);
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
        ALint alState = AL_INITIAL;
        alGetSourcei(v.source, AL_SOURCE_STATE, &alState);
        bool restarted = a->playCount() != v.plays;
        v.plays = a->playCount();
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
