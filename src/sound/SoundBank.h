// Every sound the game names by a cue, made on demand and kept for the rest of the
// run. Small clips are made the first time they are asked for (well under a
// millisecond each); the music, tens of milliseconds, is made in steps by work(),
// which the audio backend gives a few milliseconds between frames, so no frame waits
// for it and nothing is made before the first frame. Only the audio backend and the
// sound tests use this; headless tools never link it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "host/Audio.h"
#include "sound/ClipJob.h"

namespace sound {

class SoundBank {
public:
    /// The clip of `cue`: made now if it is small; nullptr while a long one is still
    /// being made (it is then queued for work()) or for a name no recipe has.
    std::shared_ptr<const host::AudioClip> clip(std::string_view cue);
    /// Whether a recipe of that name exists.
    static bool knows(std::string_view cue);
    /// Makes queued long clips for at most about `seconds` (at least one step).
    void work(double seconds);
    /// Whether a long clip is waiting for work().
    bool busy() const { return !jobs_.empty(); }
    /// Clips made so far (tests: nothing is made until asked for).
    int made() const { return made_; }

private:
    std::map<std::string, std::shared_ptr<const host::AudioClip>, std::less<>> clips_;
    std::map<std::string, ClipJob, std::less<>> jobs_;
    int made_ = 0;
};

} // namespace sound
