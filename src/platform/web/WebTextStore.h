// The replays in the browser: one text under its own storage key, beside the profile's
// (never inside it), read once and written whole on each change. A write refused for
// want of room keeps the text in memory for this visit and is logged; a damaged text is
// kept under its UTC time ("dragrace-replays-damaged-…", the newest three) and the
// game starts with none.
#pragma once

#include <string>

#include "host/TextStore.h"

class WebTextStore final : public host::TextStore {
public:
    static constexpr const char* kStorageKey = "dragrace-replays";
    static constexpr const char* kDamagedPrefix = "dragrace-replays-damaged-";

    bool read(std::string& text, std::string& problem) override;
    void write(const std::string& text) override;
    std::string setAside() override;

private:
    std::string memory_;
    bool loaded_ = false;
};
