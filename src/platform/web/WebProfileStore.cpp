#include "WebProfileStore.h"

#include <cstdlib>

#include <emscripten.h>

#include "ProfileText.h"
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
    std::string error = decodeProfileText(text, values);
    if (!error.empty()) {
        if (host::Host::exists())
            host::current().log().write("PROFILE: saved profile unreadable, starting fresh: " + error);
        return;
    }
    replaceAll(std::move(values));
}

void WebProfileStore::endFrame() {
    if (takeChanged()) dirty_ = true;
    if (dirty_) write();
}

void WebProfileStore::flush() {
    takeChanged();
    write();
}

std::string WebProfileStore::exportText() const {
    return encodeProfileText(values());
}

std::string WebProfileStore::importText(const std::string& text) {
    Map values;
    std::string error = decodeProfileText(text, values);
    if (!error.empty()) return error;
    replaceAll(std::move(values));
    takeChanged();
    write();
    if (dirty_) return "the browser refused to store it";
    return "";
}

void WebProfileStore::write() {
    static bool said = false;
    std::string text = encodeProfileText(values());
    if (web_storage_write(kStorageKey, text.c_str())) {
        dirty_ = false;
    } else {
        // Kept dirty: the next frame tries again (space may have been freed).
        logOnce(said,
                "PROFILE: the browser refused to store the profile; progress lasts until the page closes");
    }
}
