// Which bulbs of the start tree are lit: a view of the countdown and the race, one lane
// per car. Pre-stage and stage light with "GET READY!" and go out when that car has left
// the line; the ambers light one after another with "3", "2" and "1" (the last one
// stays through "GO!"); green lights on the step the countdown starts the race, red in
// the lane of a car that left before it.
#pragma once

#include <array>

class Countdown;
class Race;

struct TreeLights {
    enum Bulb { PreStage, Stage, Amber1, Amber2, Amber3, Green, Red };
    static constexpr int kBulbs = 7;
    /// A car this far past the line, metres, has left the stage beam.
    static constexpr double kStageBeam = 0.3;

    /// Lit bulbs per lane: 0 the player's, 1 the opponent's.
    std::array<std::array<bool, kBulbs>, 2> lit{};

    /// The tree as the countdown and the race stand now.
    static TreeLights Of(const Countdown& countdown, const Race& race);
};
