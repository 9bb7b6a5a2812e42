#include "WebStorage.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, web_storage_write, (const char* key, const char* text), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        // Browsers name a full quota differently; all of them mean "no room".
        var full = e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED' ||
                         e.code === 22 || e.code === 1014);
        return full ? 2 : 0;
    }
});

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

// Keeps `text` under prefix + the UTC time (never over an earlier copy), then drops the
// oldest copies beyond `keep`; the one just written is the newest and stays.
EM_JS(int, web_storage_keep_damaged, (const char* prefixC, const char* textC, int keep), {
    var prefix = UTF8ToString(prefixC);
    var key = prefix + new Date().toISOString();
    try {
        for (var n = 2; localStorage.getItem(key) !== null; ++n) key = prefix + new Date().toISOString() + '-' + n;
        localStorage.setItem(key, UTF8ToString(textC));
    } catch (e) {
        var full = e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED' ||
                         e.code === 22 || e.code === 1014);
        return full ? 2 : 0;
    }
    try {
        var copies = [];
        for (var i = 0; i < localStorage.length; ++i) {
            var k = localStorage.key(i);
            if (k !== null && k.indexOf(prefix) === 0) copies.push(k);
        }
        // ISO times sort as text; a "-2" suffix sorts after its plain twin.
        copies.sort();
        while (copies.length > keep) localStorage.removeItem(copies.shift());
    } catch (e) {}
    return 1;
});
// clang-format on
