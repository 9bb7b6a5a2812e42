// The player's profile: a flat store of 32-bit ints and floats by text key.
//
// A key holds one type at a time; reading it as the other type gives the default.
// Writes take effect at once and the in-memory values are the authority. Durable
// stores persist from endFrame(), which the host calls at the end of every frame, so
// reads and writes never touch the disk; when they write is their SaveSchedule's
// call (at most once a second while values change, at once after a screen change),
// and the platform flushes them on pause, hide and exit.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace host {

/// What the host tells the profile at the end of a frame.
struct ProfileFrame {
    /// The host's real-time clock: frame lengths summed since it started, seconds.
    double realSeconds = 0.0;
    /// A screen was loaded since the previous frame's end (the new screen's first
    /// frame, its begin hooks' writes included, has just run).
    bool screenChanged = false;
};

/// One stored value.
struct ProfileValue {
    enum class Type { Int, Float };
    Type type = Type::Int;
    std::int32_t i = 0;
    float f = 0.0f;
};

/// A whole profile: every key with its value.
using ProfileValues = std::map<std::string, ProfileValue, std::less<>>;

class ProfileStore {
public:
    virtual ~ProfileStore() = default;
    virtual std::int32_t readInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
    virtual void writeInt(std::string_view key, std::int32_t value) = 0;
    virtual float readFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual void writeFloat(std::string_view key, float value) = 0;
    /// Called by the host once at the end of every frame.
    virtual void endFrame(const ProfileFrame& /*frame*/) {}
    /// Called by the host just before it builds a new screen: the one moment no screen
    /// holds values it read earlier, when a store may take up values saved elsewhere.
    virtual void beforeScreenLoad() {}
    /// Why the saved profile could not be used as it is (damaged, unreadable, in use by
    /// another copy of the game), for the menus to tell the player; empty when it loaded fine.
    virtual std::string loadProblem() const { return {}; }
    /// What the player must know about saving right now, shown on every screen while it
    /// is not empty: a save that failed ("Progress can't be saved: disk full"), or
    /// progress taken up from another tab.
    virtual std::string saveNotice() const { return {}; }
    /// True while saves fail (the notice is a warning, not a note).
    virtual bool saveFailing() const { return false; }
    /// True when the notice should offer to export the save: the storage is full, and a
    /// file the player keeps is the way to keep the progress.
    virtual bool offersExport() const { return false; }
    /// Hands the profile to the player as a file (the browser's Export); elsewhere nothing.
    virtual void exportSave() {}
    /// True where exportSave() hands the player a file.
    virtual bool canExport() const { return false; }
    /// Where the profile is kept, as the player would find it (a file's path); "" where
    /// there is no such place (the browser, a run in memory).
    virtual std::string location() const { return {}; }
    /// Replaces the whole profile with `values` (a reset of progress), in storage too:
    /// no key of the old profile survives. Returns "" when done, else why not (the
    /// profile is then unchanged).
    virtual std::string replaceProfile(ProfileValues values) = 0;
    /// Changes whenever a value does (a write that changes it, values replaced): what a
    /// screen read is still current while this number stays. A store that cannot tell
    /// gives a new number every time, so readers read again.
    virtual std::uint64_t revision() const { return ++unknownRevision_; }

private:
    mutable std::uint64_t unknownRevision_ = 0;
};

/// The in-memory store; also the authority inside the durable stores.
class MemoryProfileStore : public ProfileStore {
public:
    using Map = ProfileValues;

    std::int32_t readInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    void writeInt(std::string_view key, std::int32_t value) override;
    float readFloat(std::string_view key, float defaultValue = 0.0f) const override;
    void writeFloat(std::string_view key, float value) override;
    /// Replaces every value and counts it as a change of each key old and new.
    std::string replaceProfile(ProfileValues values) override;

    /// True when `a` and `b` hold the same keys with the same types and values, bit for bit.
    static bool sameValues(const Map& a, const Map& b);

    bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
    const Map& values() const { return values_; }
    /// Replaces every value at once (loading a saved profile); does not count as a change
    /// to save, but readers see a new revision.
    void replaceAll(Map values) {
        values_ = std::move(values);
        ++revision_;
    }
    void clear() {
        values_.clear();
        ++revision_;
    }
    std::uint64_t revision() const override { return revision_; }

    /// True when a write has changed a value since the last call; clears the mark.
    /// A write of the value already stored (bit for bit) is no change.
    bool takeChanged() {
        bool c = changed_;
        changed_ = false;
        return c;
    }
    /// The keys whose values writes have changed since the last call; clears the list.
    /// (A store shared with other writers saves only these over what they saved.)
    std::set<std::string, std::less<>> takeChangedKeys() {
        std::set<std::string, std::less<>> keys = std::move(changedKeys_);
        changedKeys_.clear();
        return keys;
    }

private:
    void noteChange(std::string_view key);

    Map values_;
    std::uint64_t revision_ = 1;
    bool changed_ = false;
    std::set<std::string, std::less<>> changedKeys_;
};

} // namespace host
