// The player's profile: a flat store of 32-bit ints and floats by text key.
//
// A key holds one type at a time; reading it as the other type gives the default.
// Writes take effect at once. Durable stores persist in endFrame(), which the host
// calls at the end of every frame, so reads and writes never touch the disk.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace host {

class ProfileStore {
public:
    virtual ~ProfileStore() = default;
    virtual std::int32_t readInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
    virtual void writeInt(std::string_view key, std::int32_t value) = 0;
    virtual float readFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual void writeFloat(std::string_view key, float value) = 0;
    /// Called by the host once at the end of every frame.
    virtual void endFrame() {}
    /// Why the saved profile could not be used and the run began with an empty one,
    /// for the menus to tell the player; empty when the profile loaded fine.
    virtual std::string loadProblem() const { return {}; }
};

/// One stored value.
struct ProfileValue {
    enum class Type { Int, Float };
    Type type = Type::Int;
    std::int32_t i = 0;
    float f = 0.0f;
};

/// The in-memory store; also the authority inside the durable stores.
class MemoryProfileStore : public ProfileStore {
public:
    using Map = std::map<std::string, ProfileValue, std::less<>>;

    std::int32_t readInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    void writeInt(std::string_view key, std::int32_t value) override;
    float readFloat(std::string_view key, float defaultValue = 0.0f) const override;
    void writeFloat(std::string_view key, float value) override;

    bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
    const Map& values() const { return values_; }
    /// Replaces every value at once (loading a saved profile); does not count as a change.
    void replaceAll(Map values) { values_ = std::move(values); }
    void clear() { values_.clear(); }

    /// True when a write has changed a value since the last call; clears the mark.
    /// A write of the value already stored (bit for bit) is no change.
    bool takeChanged() {
        bool c = changed_;
        changed_ = false;
        return c;
    }

private:
    Map values_;
    bool changed_ = false;
};

} // namespace host
