// The replay file: one recorded race (race/RaceRecording) as JSON, with validation.
// dragsim writes and reads it (--record, --replay); the replays the game keeps
// (replay/ReplayLibrary) are a list of the same objects.
//
// Format, version 1 (UTF-8 JSON, one object; every field below is required but
// "setUpInStep", false when it is missing):
//
//   {
//     "format": "dragrace-replay",
//     "version": 1,
//     "kind": "casual",              "casual", "story" or "timeTrial"
//     "difficulty": 1,               casual 1 to 3 (0 in the others)
//     "storyEvent": 0, "storyTier": 1,   the story event 0 to 5 and tier 0 to 1000
//     "distance": 402.0,             m, above 0, at most 100000
//     "fixedStep": 0.02,             s, the host's step, above 0, at most 1
//     "startStep": 912,              fixed steps run before the race was set up, 0 or more
//     "startClock": 18.24,           s, the host clock at the set-up, finite, 0 or more
//     "setUpInStep": true,           the set-up ran inside the fixed step "startStep" (the
//                                    cars took that step too); needs a startStep of 1 or more
//     "seed": "0123456789abcdef",    the random generator at the screen's creation, 16 hex digits
//     "player":   {"car": "BMW_E30", "carNumber": 3, "levels": [0,0,0,0,0,0,0],
//                  "paint": 1, "rims": 0},
//     "opponent": {"car": "Nissan_GTR_R32", "carNumber": -1, "levels": [1,0,2,1,2,2,0],
//                  "paint": 4, "rims": 0, "tolerance": 55},
//     "proStart": false,             the player launched on the gas from green
//     "opponentReaction": 0.0,       s after green the opponent left (pro start), -60 to 60
//     "inputs": [[231, "G+", 4.62], [260, "U*"], [262, "U-"]],
//     "result": {"steps": 1208, "playerTime": 15.02, "opponentTime": 15.88,
//                "winner": "player", "time100": 6.9, "opponentTime100": 6.94,
//                "perfectShifts": 1,
//                "player":   {"distance": 430.1, "speed": 41.2, "rpm": 5210, "kmh": 148,
//                             "gear": 4, "throttle": 1.0},
//                "opponent": {...the same fields...},
//                "slip": {"playerEt": 14.87, "playerTrap": 41.9, "opponentEt": 15.6,
//                         "opponentTrap": 38.2, "playerReaction": null,
//                         "opponentReaction": null, "margin": 0.71, "redLight": false}}
//   }
//
// * "car" is a template resource name: 1 to 64 letters, digits and underscores.
// * "levels" are the seven tuning slots in the order of vehicle/CarLevels (engine,
//   transmission, gearbox preset, differential, final-drive preset, body, grip): upgrade
//   levels 0 to 6, presets 0 to 2. "paint" is 0 to 5, "rims" 0 to 9, "tolerance" an RPM
//   from -100000 to 100000.
// * "inputs" are the player's button events in the order they reached the race: the
//   step counted from "startStep" (the event acts from the next step; 0 up to the
//   result's steps, never going back) and what it was: "G" the gas, "U" shift up, "D"
//   shift down, each with "+" (pressed) or "-" (released); "U*" is a shift-up press the
//   shift light counted as perfect. A gas press carries a third field: when the platform
//   says it happened, game-clock seconds (pro start times the launch from it). At most 20000.
// * "slip" holds the time slip's figures at the end (s, m/s; null where there are none).
// * A "timeTrial" also holds "ghost": the replay of the best run it raced against, shown
//   in the opponent's lane step for step; that replay comes without a ghost of its own
//   (a ghost is only its player's car, which nothing else touches).
// * Floats and doubles are written in the shortest form that reads back to the same
//   bits; every one must be finite.
// * A reader refuses the whole file on any fault (not JSON, a key twice in an object,
//   wrong "format", a newer or invalid "version", a field missing, of the wrong type or
//   out of range) with a message, and changes nothing; fields it does not know are
//   ignored, so a later version may add some.
#pragma once

#include <string>
#include <string_view>

#include "profile/Json.h"
#include "race/RaceRecording.h"

namespace ReplayCodec {

inline constexpr std::string_view kFormatName = "dragrace-replay";
inline constexpr int kVersion = 1;

/// The file text of a complete recording.
std::string encode(const RaceRecording& replay);
/// Reads a replay file. On success fills `out` and returns true; otherwise leaves `out`
/// as it was, describes the fault in `error` and returns false. Never throws.
bool decode(std::string_view text, RaceRecording& out, std::string& error);

/// The same as JSON values, for files that hold several (the replays kept).
Json toJson(const RaceRecording& replay);
bool fromJson(const Json& value, RaceRecording& out, std::string& error);

} // namespace ReplayCodec
