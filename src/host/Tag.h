// An object's tag: the short text other code finds the object by ("Player", "Music").
// It reads and compares as a string. Changes are counted (per thread: a host and its
// objects live on one), so the host can keep its answer to a search by tag until an
// object, its activity or a tag changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

class Tag {
public:
    Tag() = default;
    Tag(const Tag& other) : value_(other.value_) {}
    Tag& operator=(const Tag& other) { return *this = std::string_view(other.value_); }
    Tag& operator=(std::string_view value) {
        if (value_ != value) {
            value_ = value;
            ++changes_;
        }
        return *this;
    }
    Tag& operator=(const char* value) { return *this = std::string_view(value); }

    operator const std::string&() const { return value_; }
    const std::string& str() const { return value_; }
    bool operator==(std::string_view other) const { return value_ == other; }

    /// Tag changes on this thread so far.
    static std::uint64_t changes() { return changes_; }

private:
    std::string value_;
    static inline thread_local std::uint64_t changes_ = 0;
};

} // namespace host
