// How quickly the opponent leaves on green when the player races with pro start: one row
// per casual difficulty and story event, a range of reaction times in whole milliseconds,
// drawn uniformly from the host's seeded generator. The opponent never leaves early.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/Random.h"

struct OpponentReaction {
    /// "Easy", "Medium", "Hard" or the story event "E1" to "E4", "Boss".
    std::string_view event;
    /// Reaction time range, milliseconds, both ends included.
    std::int32_t minMs, maxMs;
};

namespace OpponentReactions {

/// The casual difficulties 1 to 3, then the story events 1 to 5 (5 is the boss).
/// Centred on a player's own 0.18-0.35 s, so that pro start changes the odds of a race
/// little (dragsim --balance --pro-start): Easy a touch slower, Hard and the boss a touch
/// quicker.
inline constexpr OpponentReaction kRows[] = {
    {"Easy", 200, 370}, {"Medium", 180, 350}, {"Hard", 160, 320}, {"E1", 180, 350},
    {"E2", 180, 350},   {"E3", 180, 350},     {"E4", 180, 350},   {"Boss", 160, 320},
};

/// The row of casual difficulty 1 to 3; anything else reads as Easy.
constexpr const OpponentReaction& casual(std::int32_t difficulty) {
    return kRows[difficulty >= 1 && difficulty <= 3 ? difficulty - 1 : 0];
}

/// The row of story event 1 to 5; anything else reads as E1.
constexpr const OpponentReaction& story(std::int32_t event) {
    return kRows[3 + (event >= 1 && event <= 5 ? event - 1 : 0)];
}

/// One reaction time from the row, seconds (a whole number of milliseconds).
inline double draw(host::Random& random, const OpponentReaction& row) {
    return static_cast<double>(random.range(row.minMs, row.maxMs + 1)) / 1000.0;
}

} // namespace OpponentReactions
