#include "content/GameSounds.h"

#include <cstdint>

#include "career/SoundSettings.h"
#include "profile/ProfileKeys.h"

namespace gameSounds {

namespace {

/// Reads the volume settings into the mixer and watches the money, every frame the
/// profile or the mixer changed.
class SoundDirector : public host::ComponentOf<SoundDirector> {
public:
    void onCreate() override { SoundSettings::Apply(host()); }
    void onFrame() override {
        host::Host& h = host();
        // The profile as it was and the volumes as they were set: nothing to read again.
        const std::uint64_t revision = h.profile().revision();
        if (known_ && revision == revision_ && h.audio().effectsVolume == effects_ &&
            h.audio().musicVolume == music_)
            return;
        SoundSettings::Apply(h);
        std::int32_t money = h.profile().readInt(ProfileKeys::money, 0);
        if (known_ && money != money_) cash(h);
        money_ = money;
        known_ = true;
        revision_ = revision;
        effects_ = h.audio().effectsVolume;
        music_ = h.audio().musicVolume;
    }

private:
    std::int32_t money_ = 0;
    bool known_ = false;
    std::uint64_t revision_ = 0;
    float effects_ = 0.0f, music_ = 0.0f;
};

} // namespace

void fanfare(host::Host& h) {
    h.audio().playOnce("Fanfare", 0.9f, true);
}

void amber(host::Host& h) {
    h.audio().playOnce("Amber", 0.6f);
}

void green(host::Host& h) {
    h.audio().playOnce("Green", 0.7f);
}

void cash(host::Host& h) {
    h.audio().playOnce("Cash", 0.7f, true);
}

void whoosh(host::Host& h, float volume) {
    h.audio().playOnce("Whoosh", volume);
}

void ensureDirector(host::Host& h) {
    for (host::GameObject* o : h.sceneObjects())
        if (o->getComponent<SoundDirector>()) return;
    host::GameObject& o = h.createObject("SoundDirector");
    o.addComponent<SoundDirector>();
    h.keepAcrossScreens(o);
}

} // namespace gameSounds
