// The names of the screens the game itself looks for, and the two questions the game
// asks of a screen's name: is it a race, is it a showroom. The loads spell the names
// where they happen; the questions are answered only here.
#pragma once

#include <array>
#include <string_view>

namespace ScreenNames {

inline constexpr std::string_view casualRace = "CasualRace";
inline constexpr std::string_view storyRace = "StoryRace";

/// The four showroom screens, where the player's car stands on the showroom spot.
inline constexpr std::array<std::string_view, 4> showrooms = {"Garage", "Upgrades", "Customization",
                                                              "Tuning"};

/// "CasualRace" or "StoryRace", exactly as written.
constexpr bool isRaceScreen(std::string_view screen) {
    return screen == casualRace || screen == storyRace;
}

/// One of the four showroom screens, exactly as written.
constexpr bool isShowroomScreen(std::string_view screen) {
    for (std::string_view s : showrooms)
        if (screen == s) return true;
    return false;
}

} // namespace ScreenNames
