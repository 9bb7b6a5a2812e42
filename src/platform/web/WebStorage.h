// The browser's storage as the game's stores use it (the profile, the replays): a
// text per key, a write that says whether it was refused or the quota is full, and
// copies of damaged texts kept under their UTC time.
#pragma once

extern "C" {
/// 1 written, 2 refused for want of room, 0 refused otherwise (storage disabled).
int web_storage_write(const char* key, const char* text);
/// The text stored under `key` (malloc'd; free it), or null for none.
char* web_storage_read(const char* key);
/// Keeps `text` under prefix + the UTC time, then drops the oldest copies beyond `keep`.
int web_storage_keep_damaged(const char* prefix, const char* text, int keep);
}
