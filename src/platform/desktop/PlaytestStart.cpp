/*
 * Loads a playtest script and runs it against a host; without DRAGRACE_HAVE_PLAYTEST, both steps
 * fail instead. load() fills script_ and play() runs what it holds, so load() has to succeed
 * first.
 */
#include "PlaytestStart.h"

#include <cstdio>

#if defined(DRAGRACE_HAVE_PLAYTEST)
#include <iostream>

#include "playtest/Playtest.h"
#else
namespace playtest {
// The vector of commands needs a complete type where it is destroyed, so a build without the tool
// defines an empty one.
struct Command {};
} // namespace playtest
#endif

namespace desktop {

// Defined here because the header only declares playtest::Command, which is too little to build or
// destroy the vector.
PlaytestStart::PlaytestStart() = default;
PlaytestStart::~PlaytestStart() = default;

#if defined(DRAGRACE_HAVE_PLAYTEST)

bool PlaytestStart::load(const std::string& path) {
    std::string text, why;
    if (!playtest::readScriptFile(path, text, why)) {
        std::fprintf(stderr, "dragrace: cannot read the playtest script '%s': %s\n", path.c_str(),
                     why.c_str());
        return false;
    }
    std::vector<playtest::ScriptError> errors;
    if (!playtest::parseScript(text, script_, errors)) {
        for (const playtest::ScriptError& e : errors)
            std::fprintf(stderr, "dragrace: %s: line %d: %s\n", path.c_str(), e.line, e.message.c_str());
        return false;
    }
    return true;
}

int PlaytestStart::play(host::Host& h, const std::string& firstScreen, std::function<std::string()> dump,
                        std::function<void()> afterTick) {
    playtest::Runner runner(h, std::cout, std::cerr, std::move(dump));
    // Set before start() and run(), so the callback is in place for any frame they run.
    runner.afterTick = std::move(afterTick);
    runner.start(firstScreen);
    int status = runner.run(script_);
    std::cout.flush();
    return status;
}

#else

bool PlaytestStart::load(const std::string&) {
    std::fprintf(stderr, "dragrace: this build has no playtest runner\n");
    return false;
}

int PlaytestStart::play(host::Host&, const std::string&, std::function<std::string()>,
                        std::function<void()>) {
    return 1;
}

#endif

} // namespace desktop
