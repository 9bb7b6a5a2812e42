// Vibration requests of the game for the platform: a short pulse or a double one. The
// game asks; a platform with a vibrating screen (the browser's Vibration API) takes the
// requests every frame and plays them, the others drop them.
#pragma once

#include <vector>

namespace host {

class Haptics {
public:
    enum class Pulse { Short, Double };

    void request(Pulse p) {
        if (pending_.size() < kMaxPending) pending_.push_back(p);
    }
    /// The requests since the last call, oldest first.
    std::vector<Pulse> take() {
        std::vector<Pulse> out;
        out.swap(pending_);
        return out;
    }
    /// The host drops what no platform took at the start of the next frame, so requests
    /// never pile up in a headless run.
    const std::vector<Pulse>& pending() const { return pending_; }

private:
    static constexpr size_t kMaxPending = 8;
    std::vector<Pulse> pending_;
};

} // namespace host
