// The player's profile in the browser: the in-memory store is the authority while the
// game runs; localStorage holds the profile as one JSON string (one atomic write, so a
// page closed mid-frame keeps the previous profile whole).
//
// Several tabs may play on one profile. A tab writes only what it changed: at a write
// it reads what storage holds now, puts its own changed keys over it and writes that
// back, so a key this tab did not change is never written back from its older copy.
// When another tab saves, the browser's `storage` event marks it; just before the next
// screen is built this tab takes up what was saved (keeping its own unsaved changes)
// and says so for a few seconds.
//
// Writes follow the SaveSchedule (at most once a second while values change, at once
// after a screen change); flush() writes at once (the page is hidden or closed). A write
// the browser refuses (storage full) keeps the values in memory, shows a notice with an
// Export offer, and is tried again with the next change.
//
// A saved profile that cannot be read is copied to "dragrace.profile.damaged-<UTC time>"
// (the newest kMaxDamagedCopies copies are kept) and the game starts with an empty
// profile. When even the copy cannot be written, the original is left untouched and the
// run goes on in memory without writing.
#pragma once

#include <set>
#include <string>

#include "host/ProfileStore.h"
#include "host/SaveSchedule.h"

class WebProfileStore : public host::MemoryProfileStore {
public:
    /// The localStorage key holding the profile.
    static constexpr const char* kStorageKey = "dragrace.profile";
    /// Damaged saves are kept under this prefix followed by the UTC time.
    static constexpr const char* kDamagedPrefix = "dragrace.profile.damaged-";
    /// How many damaged copies are kept (the oldest go first; the newest always stays).
    static constexpr int kMaxDamagedCopies = 5;
    /// How long the note about progress taken up from another tab stays, seconds.
    static constexpr double kTakenUpNoticeSeconds = 4.0;

    WebProfileStore();
    ~WebProfileStore() override;
    WebProfileStore(const WebProfileStore&) = delete;
    WebProfileStore& operator=(const WebProfileStore&) = delete;

    /// Reads the saved profile, if any, and starts listening for other tabs' saves.
    void load();
    std::string loadProblem() const override { return loadProblem_; }
    std::string saveNotice() const override;
    bool saveFailing() const override { return saveFailing_; }
    bool offersExport() const override { return storageFull_; }
    /// Asks the page to download the profile as a save file.
    void exportSave() override;
    bool canExport() const override { return true; }

    /// Writes this tab's changes when the schedule says so.
    void endFrame(const host::ProfileFrame& frame) override;
    /// Takes up what another tab saved, if it did.
    void beforeScreenLoad() override;
    /// Writes this tab's changes now (the page is being hidden or closed).
    void flush();
    /// Another tab wrote the profile (called from the page's storage event).
    void storageChanged() { otherTabSaved_ = true; }

    /// The profile as the JSON text a save file holds.
    std::string exportText() const;
    /// Replaces the whole profile with a save file's text after it validates (its form,
    /// and its values by the game's own rules, data/SaveRules), and writes it at once.
    /// Returns "" on success, or the technical reason it was refused (the profile is
    /// then unchanged); importProblem() says the same in the player's words.
    std::string importText(const std::string& text);
    /// Why the last import was refused, as the player is told it ("this file is not a
    /// Drag Race save"); "" after one that succeeded.
    const std::string& importProblem() const { return importProblem_; }
    /// Replaces the whole profile, in storage too (no merge), all or nothing.
    std::string replaceProfile(host::ProfileValues values) override;

private:
    /// Merges this tab's changed keys over what storage holds and writes that.
    bool write();
    /// Moves this write's changed keys into unsaved_.
    void noteChanges();

    host::SaveSchedule schedule_;
    std::set<std::string, std::less<>> unsaved_; ///< keys this tab changed and has not written
    bool saveDisabled_ =
        false; ///< the stored profile is damaged and could not be copied: never write over it
    bool storageFull_ = false;
    bool saveFailing_ = false;
    bool otherTabSaved_ = false;
    bool tookUpOtherTab_ = false; ///< set before a screen load, dated at the next frame's end
    double takenUpUntil_ = -1.0;  ///< real time until which the note shows, s
    double now_ = 0.0;            ///< the host's real time at the last frame's end, s
    std::string loadProblem_;
    std::string importProblem_;
    std::string saveNotice_;
    std::string copiedDamage_; ///< the unreadable text load() kept a copy of (still in storage until a write)
};
