/*
 * Keeps the text in memory and treats browser storage as a copy behind it. The first read loads
 * the stored text, later reads answer from memory, and a write replaces both.
 */
#include "WebTextStore.h"

#include <cstdlib>

#include "WebStorage.h"
#include "host/Host.h"

bool WebTextStore::read(std::string& text, std::string&) {
    if (!loaded_) {
        loaded_ = true;
        if (char* raw = web_storage_read(kStorageKey)) {
            memory_ = raw;
            std::free(raw);
        }
    }
    text = memory_;
    return true;
}

void WebTextStore::write(const std::string& text) {
    memory_ = text;
    // Set even when storage refuses the text below, so a later read cannot bring back the older
    // one.
    loaded_ = true;
    const int result = web_storage_write(kStorageKey, text.c_str());
    if (result != 1 && host::Host::exists())
        host::current().log().write(std::string("REPLAY: the replays could not be saved (") +
                                    (result == 2 ? "storage full" : "storage refused") +
                                    "); kept for this visit");
}

std::string WebTextStore::setAside() {
    web_storage_keep_damaged(kDamagedPrefix, memory_.c_str(), 3);
    memory_.clear();
    web_storage_write(kStorageKey, "");
    return std::string("browser storage under ") + kDamagedPrefix + "<UTC time>";
}
