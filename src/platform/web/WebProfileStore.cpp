#include "WebProfileStore.h"

#include "WebStorage.h"

#include <cstdlib>

#include <emscripten.h>

#include "data/SaveRules.h"
#include "host/Host.h"
#include "profile/ProfileCodec.h"

namespace {

// The store that hears other tabs' saves (the game has one).
WebProfileStore* listening = nullptr;

// What a write to localStorage came to (0: refused for another reason, such as storage
// disabled in private mode).
constexpr int kWritten = 1;
constexpr int kStorageFull = 2; ///< the quota is used up

// clang-format off
EM_JS(void, web_listen_for_other_tabs, (const char* keyC), {
    var key = UTF8ToString(keyC);
    window.addEventListener('storage', function(e) {
        // null: another tab cleared the whole storage.
        if (e.storageArea === localStorage && (e.key === key || e.key === null)) _dragrace_profile_storage_changed();
    });
});

EM_JS(void, web_download_save, (), {
    // Quoted: the page's names must outlive the closure compiler's renaming.
    var api = window['dragrace'];
    if (api && api['downloadSave']) api['downloadSave']();
});
// clang-format on

void log(const std::string& line) {
    if (host::Host::exists()) host::current().log().write("PROFILE: " + line);
}

/// The stored profile's text, or false when there is none.
bool readStored(std::string& text) {
    char* raw = web_storage_read(WebProfileStore::kStorageKey);
    if (!raw) return false;
    text = raw;
    std::free(raw);
    return true;
}

std::string failureNotice(int result) {
    return result == kStorageFull ? "Progress can't be saved: storage full"
                                  : "Progress can't be saved: storage refused";
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void dragrace_profile_storage_changed() {
    if (listening) listening->storageChanged();
}

WebProfileStore::WebProfileStore() = default;

WebProfileStore::~WebProfileStore() {
    if (listening == this) listening = nullptr;
}

void WebProfileStore::load() {
    if (!listening) {
        listening = this;
        web_listen_for_other_tabs(kStorageKey);
    }
    std::string text;
    if (!readStored(text)) return;
    Map values;
    std::string error;
    if (ProfileCodec::decode(text, values, error)) {
        replaceAll(std::move(values));
        return;
    }
    const int kept = web_storage_keep_damaged(kDamagedPrefix, text.c_str(), kMaxDamagedCopies);
    if (kept == kWritten) {
        copiedDamage_ = text; // the first write may replace it: it is kept
        loadProblem_ = "The saved progress could not be read (" + error +
                       "); it was kept as a damaged copy and a new profile was started.";
        log("saved profile unreadable (" + error + "), starting fresh; the old text is kept under " +
            kDamagedPrefix + "<time>");
    } else {
        // Without a copy the original is the only one left: it is not written over.
        saveDisabled_ = true;
        loadProblem_ = "The saved progress could not be read (" + error +
                       "), and the browser has no room to keep a copy of it, so it was left as it is. This "
                       "run's progress will not be kept.";
        log("saved profile unreadable (" + error +
            ") and no copy could be kept; it is left untouched and nothing is written this run");
    }
}

std::string WebProfileStore::saveNotice() const {
    if (!saveNotice_.empty()) return saveNotice_;
    if (now_ < takenUpUntil_) return "Progress saved in another tab was loaded.";
    return "";
}

void WebProfileStore::exportSave() {
    web_download_save();
}

void WebProfileStore::noteChanges() {
    for (const std::string& key : takeChangedKeys()) unsaved_.insert(key);
    takeChanged();
}

void WebProfileStore::endFrame(const host::ProfileFrame& frame) {
    now_ = frame.realSeconds;
    if (tookUpOtherTab_) {
        tookUpOtherTab_ = false;
        takenUpUntil_ = now_ + kTakenUpNoticeSeconds;
    }
    noteChanges();
    if (saveDisabled_) return;
    // After a refused write, the next change or screen tries again.
    if (schedule_.due(frame, !unsaved_.empty())) {
        schedule_.wrote(frame);
        write();
    }
}

void WebProfileStore::flush() {
    noteChanges();
    if (!saveDisabled_ && !unsaved_.empty()) write();
}

void WebProfileStore::beforeScreenLoad() {
    if (!otherTabSaved_) return;
    otherTabSaved_ = false;
    std::string text;
    Map stored;
    std::string error;
    if (!readStored(text) || !ProfileCodec::decode(text, stored, error)) return;
    noteChanges();
    // This tab's unsaved changes stay; everything else is what the other tab saved.
    for (const std::string& key : unsaved_)
        if (auto it = values().find(key); it != values().end()) stored[key] = it->second;
    if (sameValues(stored, values())) return;
    replaceAll(std::move(stored));
    tookUpOtherTab_ = true;
    log("took up the progress another tab saved");
}

std::string WebProfileStore::exportText() const {
    return ProfileCodec::encode(values());
}

std::string WebProfileStore::importText(const std::string& text) {
    Map values;
    std::string error;
    ProfileCodec::Fault fault = ProfileCodec::Fault::None;
    if (!ProfileCodec::decode(text, values, error, fault)) {
        importProblem_ = fault == ProfileCodec::Fault::NotASave ? "this file is not a Drag Race save"
                         : fault == ProfileCodec::Fault::NewerVersion
                             ? "this save is from a newer version of the game"
                             : "this save is damaged";
        return error.empty() ? "not a profile" : error;
    }
    if (const auto problem = SaveRules::check(values)) {
        importProblem_ = "this save is damaged: it holds values the game never writes";
        return "the value of \"" + problem->key + "\" " + problem->what;
    }
    std::string why = replaceProfile(std::move(values));
    importProblem_ = why.empty() ? ""
                     : why == "the browser's storage is full"
                         ? "there is no room left in the browser to keep it"
                         : "the browser would not keep it";
    return why;
}

std::string WebProfileStore::replaceProfile(host::ProfileValues values) {
    // All or nothing: if the browser will not store the new profile, the old one stays.
    // An import replaces the whole profile, in storage too: no merge.
    const int result = web_storage_write(kStorageKey, ProfileCodec::encode(values).c_str());
    if (result != kWritten)
        return result == kStorageFull ? "the browser's storage is full" : "the browser refused to store it";
    replaceAll(std::move(values));
    takeChangedKeys();
    takeChanged();
    unsaved_.clear();
    loadProblem_.clear();
    saveDisabled_ = false;
    storageFull_ = saveFailing_ = false;
    saveNotice_.clear();
    return "";
}

bool WebProfileStore::write() {
    Map merged;
    std::string stored, error;
    if (readStored(stored) && !ProfileCodec::decode(stored, merged, error)) {
        // Something unreadable was written meanwhile: it is kept like a damaged save.
        merged.clear();
        if (stored != copiedDamage_ &&
            web_storage_keep_damaged(kDamagedPrefix, stored.c_str(), kMaxDamagedCopies) != kWritten) {
            saveNotice_ =
                "Progress can't be saved: the saved profile was damaged and there is no room to keep it";
            saveFailing_ = true;
            return false;
        }
    }
    for (const std::string& key : unsaved_)
        if (auto it = values().find(key); it != values().end()) merged[key] = it->second;
    const int result = web_storage_write(kStorageKey, ProfileCodec::encode(merged).c_str());
    if (result != kWritten) {
        // Kept unsaved: the next change tries again (space may have been freed).
        if (!saveFailing_)
            log("the browser refused to store the profile; progress lasts until the page closes");
        saveFailing_ = true;
        storageFull_ = result == kStorageFull;
        saveNotice_ = failureNotice(result);
        return false;
    }
    unsaved_.clear();
    if (saveFailing_) log("saved again");
    saveFailing_ = storageFull_ = false;
    saveNotice_.clear();
    return true;
}
