// The newest of the values one thread publishes for another, without a lock: three
// slots, one the writer fills, one the reader holds, and the one between them. The
// writer swaps its filled slot into the middle; the reader swaps the middle out only
// when something new is there. Neither ever waits, and the reader always sees a
// whole value (the game's engine values read by the audio thread).
#pragma once

#include <array>
#include <atomic>

namespace al {

template <class T> class Latest {
public:
    /// Writer: makes `value` the newest.
    void publish(const T& value) {
        slots_[size_t(write_)] = value;
        write_ = middle_.exchange(write_ | kFresh, std::memory_order_acq_rel) & kIndex;
    }
    /// Reader: the newest value published (a default T before the first).
    const T& read() {
        if (middle_.load(std::memory_order_acquire) & kFresh)
            read_ = middle_.exchange(read_, std::memory_order_acq_rel) & kIndex;
        return slots_[size_t(read_)];
    }

private:
    static constexpr int kIndex = 3;
    static constexpr int kFresh = 4;
    std::array<T, 3> slots_{};
    int write_ = 0; ///< the writer's own slot
    int read_ = 2;  ///< the reader's own slot
    std::atomic<int> middle_{1};
};

} // namespace al
