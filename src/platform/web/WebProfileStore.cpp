#include "WebProfileStore.h"

#include <cstdlib>

#include <emscripten.h>

#include "profile/ProfileCodec.h"
#include "host/Host.h"

namespace {

// localStorage can throw (storage disabled, quota full, private mode): the game
// keeps running on the in-memory profile and says so once.
// clang-format off
EM_JS(int, web_storage_write, (const char* key, const char* text), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(char*, web_storage_read, (const char* key), {
    var text = null;
    try {
        text = localStorage.getItem(UTF8ToString(key));
    } catch (e) {}
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});
// clang-format on

void logOnce(bool& said, const std::string& line) {
    if (said || !host::Host::exists()) return;
    said = true;
    host::current().log().write(line);
}

} // namespace

void WebProfileStore::load() {
    char* raw = web_storage_read(kStorageKey);
    if (!raw) return;
    std::string text(raw);
    std::free(raw);
    Map values;
    std::string error;
    if (!ProfileCodec::decode(text, values, error)) {
        bool kept = web_storage_write(kDamagedKey, text.c_str());
        loadProblem_ = "The saved progress could not be read (" + error + "); a new profile was started.";
        if (host::Host::exists())
            host::current().log().write("PROFILE: saved profile unreadable (" + error +
                                        "), starting fresh; " +
                                        (kept ? std::string("the old text is kept under ") + kDamagedKey
                                              : std::string("the old text could not be kept")));
        return;
    }
    replaceAll(std::move(values));
}

void WebProfileStore::endFrame(const host::ProfileFrame&) {
    if (takeChanged()) dirty_ = true;
    if (dirty_) write();
}

void WebProfileStore::flush() {
    takeChanged();
    write();
}

std::string WebProfileStore::exportText() const {
    return ProfileCodec::encode(values());
}

std::string WebProfileStore::importText(const std::string& text) {
    Map values;
    std::string error;
    if (!ProfileCodec::decode(text, values, error)) return error.empty() ? "not a profile" : error;
    // All or nothing: if the browser will not store the new profile, the old one stays.
    Map previous = this->values();
    bool wasDirty = dirty_;
    replaceAll(std::move(values));
    if (!web_storage_write(kStorageKey, exportText().c_str())) {
        replaceAll(std::move(previous));
        dirty_ = wasDirty;
        return "the browser refused to store it";
    }
    takeChanged();
    dirty_ = false;
    loadProblem_.clear();
    return "";
}

void WebProfileStore::write() {
    static bool said = false;
    std::string text = ProfileCodec::encode(values());
    if (web_storage_write(kStorageKey, text.c_str())) {
        dirty_ = false;
    } else {
        // Kept dirty: the next frame tries again (space may have been freed).
        logOnce(said,
                "PROFILE: the browser refused to store the profile; progress lasts until the page closes");
    }
}
