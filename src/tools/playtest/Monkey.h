// The monkey: plays the real game by tapping random buttons, to shake out states a
// script would never reach. After every tap it checks what must always hold of the
// profile (no negative balance, every level and preset in range, a current car that
// exists) and that the game is still on a known screen; on the first violation it
// stops with the seed and the last taps, so the run can be repeated exactly.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "host/Host.h"

namespace playtest {

struct Options;

/// Longest monkey run the command line takes, in game minutes (a day).
inline constexpr double kMaxMonkeyMinutes = 1440.0;

/// Reads MINUTES of --monkey: a plain decimal number above 0 and at most kMaxMonkeyMinutes.
bool parseMonkeyMinutes(const std::string& text, double& minutes);

/// What must always hold of a profile the game wrote; "" when it holds, else the first fault.
std::string checkProfile(const host::ProfileStore& profile);

/// Taps random interactable buttons for `minutes` of game time on a host whose game is
/// registered and whose first screen is loaded. Every `clockEvery` taps the wall clock
/// moves on five minutes, so the gift comes round again. Returns 0 when every check
/// held, 1 on a violation (reported on `err`).
int runMonkey(host::Host& h, std::uint64_t seed, double minutes, std::ostream& out, std::ostream& err,
              int clockEvery = 40);

/// The whole --monkey run: the real game on a fresh headless host with the options'
/// seed and profile, opened on its first screen. Returns the exit status (0 or 1).
int runMonkeyGame(const Options& options, std::ostream& out, std::ostream& err);

} // namespace playtest
