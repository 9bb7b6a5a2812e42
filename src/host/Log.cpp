/*
 * Passes each line to the sink, then keeps it, dropping the older half at capacity.
 */
#include "host/Log.h"

#include <cstddef>

namespace host {

void Log::write(std::string line) {
    if (sink) sink(line);
    if (lines_.size() >= capacity && !lines_.empty())
        lines_.erase(lines_.begin(), lines_.begin() + std::ptrdiff_t(lines_.size() / 2));
    lines_.push_back(std::move(line));
}

} // namespace host
