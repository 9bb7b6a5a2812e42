/*
 * Looks a cue up in a fixed table of recipes and keeps the clip it leads to. A small clip is made
 * inside clip() itself, while a recipe with a job is only queued there and advanced in work(),
 * which moves the finished clip from jobs_ to clips_. A caller has to ask again after work() has
 * run to get a queued clip.
 */
#include "sound/SoundBank.h"

#include <array>
#include <chrono>

#include "sound/Effects.h"
#include "sound/Music.h"

namespace sound {

namespace {

/// One row per cue: the function that makes it; the music is made as a job.
struct Recipe {
    std::string_view cue;
    // Each row sets exactly one of make and job; clip() tests job first and otherwise calls make
    // unchecked.
    host::AudioClip (*make)();
    ClipJob (*job)();
};

// clang-format off
constexpr std::array<Recipe, 12> kRecipes{{
    {"UiClick", uiClick, nullptr},
    {"Cash", cashRegister, nullptr},
    {"Fanfare", fanfare, nullptr},
    {"Amber", amberBeep, nullptr},
    {"Green", greenBeep, nullptr},
    {"ShiftClunk", shiftClunk, nullptr},
    {"BlowOff", blowOff, nullptr},
    {"Whoosh", whoosh, nullptr},
    {"TyreSqueal", tyreSqueal, nullptr},
    {"Wind", wind, nullptr},
    {"Crowd", crowd, nullptr},
    {"Music", nullptr, musicJob},
}};
// clang-format on

const Recipe* find(std::string_view cue) {
    for (const Recipe& r : kRecipes)
        if (r.cue == cue) return &r;
    return nullptr;
}

} // namespace

bool SoundBank::knows(std::string_view cue) {
    return find(cue) != nullptr;
}

std::shared_ptr<const host::AudioClip> SoundBank::clip(std::string_view cue) {
    if (auto it = clips_.find(cue); it != clips_.end()) return it->second;
    const Recipe* r = find(cue);
    if (!r) return nullptr;
    if (r->job) {
        // Asking again while the job is queued must not start it over.
        if (jobs_.find(cue) == jobs_.end()) jobs_.emplace(std::string(cue), r->job());
        return nullptr;
    }
    auto made = std::make_shared<const host::AudioClip>(r->make());
    ++made_;
    clips_.emplace(std::string(cue), made);
    return made;
}

void SoundBank::work(double seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    while (!jobs_.empty()) {
        auto it = jobs_.begin();
        bool more = it->second.step();
        if (!more) {
            // Stored before the erase, which destroys the key and the job that this line reads.
            clips_.emplace(it->first, it->second.finish());
            ++made_;
            jobs_.erase(it);
        }
        if (std::chrono::duration<double>(Clock::now() - start).count() >= seconds) break;
    }
}

} // namespace sound
