// A clip made in small steps, so that a long one (the music) can be made a few
// milliseconds at a time between frames instead of holding up one frame.
#pragma once

#include <memory>
#include <vector>

#include "host/Audio.h"
#include "host/Callback.h"

namespace sound {

class ClipJob {
public:
    /// The clip being made; the steps fill its samples.
    std::shared_ptr<host::AudioClip> clip = std::make_shared<host::AudioClip>();
    /// Run in order; each one a few milliseconds at most.
    std::vector<host::Callback<void()>> steps;

    /// Runs the next step. False once every step has run.
    bool step() {
        if (next_ < steps.size()) steps[next_++]();
        return next_ < steps.size();
    }
    bool done() const { return next_ >= steps.size(); }
    /// Runs what is left and gives the clip.
    std::shared_ptr<const host::AudioClip> finish() {
        while (step()) {}
        steps.clear();
        next_ = 0;
        return clip;
    }

private:
    size_t next_ = 0;
};

} // namespace sound
