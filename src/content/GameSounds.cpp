#include "content/GameSounds.h"

#include <cstdint>

#include "career/SoundSettings.h"
#include "profile/ProfileKeys.h"

namespace gameSounds {

namespace {

/// Reads the volume settings into the mixer and watches the money, every frame.
class SoundDirector : public host::ComponentOf<SoundDirector> {
public:
    void onCreate() override { SoundSettings::Apply(host()); }
    void onFrame() override {
        SoundSettings::Apply(host());
        std::int32_t money = host().profile().readInt(ProfileKeys::money, 0);
        if (known_ && money != money_) cash(host());
        money_ = money;
        known_ = true;
    }

private:
    std::int32_t money_ = 0;
    bool known_ = false;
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
