// A small text file the game keeps beside the profile (the replays): read once, written
// whole. The desktop keeps it in a file next to the profile, saved atomically off the
// main thread as the profile is; the browser in its own storage key; headless hosts in
// memory. What is in it and how it is checked is the caller's.
#pragma once

#include <string>

namespace host {

class TextStore {
public:
    virtual ~TextStore() = default;
    /// The stored text ("" when there is none), or false with the reason in `problem`
    /// when it cannot be read at all.
    virtual bool read(std::string& text, std::string& problem) = 0;
    /// Replaces the stored text (from here on, reads give it).
    virtual void write(const std::string& text) = 0;
    /// The stored text is damaged: it is kept aside (a copy the player can recover) and
    /// the store starts empty. Says where it went, for the log.
    virtual std::string setAside() = 0;
};

/// The text in memory.
class MemoryTextStore : public TextStore {
public:
    bool read(std::string& out, std::string&) override {
        out = text;
        return true;
    }
    void write(const std::string& t) override { text = t; }
    std::string setAside() override {
        text.clear();
        return "memory";
    }
    std::string text;
};

} // namespace host
