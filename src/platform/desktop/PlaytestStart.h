// --playtest SCRIPT: the playtest tool's script played on the real window's game
// before the frames are drawn, so a screenshot can show where it leads. Builds
// without the playtest tool refuse the option.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace host {
class Host;
}
namespace playtest {
struct Command;
}

namespace desktop {

class PlaytestStart {
public:
    PlaytestStart();
    ~PlaytestStart();

    /// Reads and checks the script; false, having said why on stderr, when it cannot
    /// be played (unreadable, malformed, or no playtest runner in this build).
    bool load(const std::string& path);
    /// Plays it from the first screen as the headless tool does (frames of 1/60 s, no
    /// drawing, `afterTick` after each); 0 when every line held, else 1.
    int play(host::Host& h, const std::string& firstScreen, std::function<std::string()> dumpProfile,
             std::function<void()> afterTick);

private:
    std::vector<playtest::Command> script_;
};

} // namespace desktop
