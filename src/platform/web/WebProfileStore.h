// The player's profile in the browser: the in-memory store is the authority while
// the game runs, and the whole profile goes to localStorage as one JSON string at
// the end of any frame in which a value changed (one atomic write, so a page closed
// mid-frame keeps the previous profile whole).
#pragma once

#include <string>

#include "host/ProfileStore.h"

class WebProfileStore : public host::MemoryProfileStore {
public:
    /// The localStorage key holding the profile.
    static constexpr const char* kStorageKey = "dragrace.profile";

    /// Where a saved profile that could not be read is kept, so it is never lost.
    static constexpr const char* kDamagedKey = "dragrace.profile.damaged";

    /// Reads the saved profile, if any. One that cannot be read is logged, copied to
    /// kDamagedKey and the game starts with an empty profile.
    void load();
    std::string loadProblem() const override { return loadProblem_; }
    /// Writes the profile when a value changed since the last write.
    void endFrame(const host::ProfileFrame& frame) override;
    /// Writes the profile now (the page is being hidden or closed).
    void flush();

    /// The profile as the JSON text a save file holds.
    std::string exportText() const;
    /// Replaces the whole profile with a save file's text after it validates, and
    /// writes it at once. Returns "" on success, or the reason it was refused (the
    /// profile is then unchanged).
    std::string importText(const std::string& text);

private:
    void write();
    bool dirty_ = false;
    std::string loadProblem_;
};
