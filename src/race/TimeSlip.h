// One car's time slip, as a drag strip's timing system would print it: the moment the
// car crossed each timing point (60 ft, 330 ft, 1/8 mile, 1000 ft, 1/4 mile on a half
// mile, the finish), each found by linear interpolation of distance within the fixed
// step in which it was crossed, and the trap speeds over the 66 ft before the 1/8 mile,
// the 1/4 mile and the finish. Fed once per fixed step with the car's state on the game
// clock, so a re-simulated race gives the same slip; it changes nothing in the race.
#pragma once

#include <array>
#include <optional>

class TimeSlip {
public:
    /// The timing points, in the order a car meets them.
    enum Point { Sixty, ThreeThirty, Eighth, Thousand, Quarter, Finish };
    static constexpr int kPoints = 6;

    /// One timing point: where it stands and whether a trap ends there.
    struct Row {
        Point point;
        /// Metres from the start line; the finish stands at the race's own distance (0 here).
        double metres;
        bool trap;
    };
    static constexpr std::array<Row, kPoints> kRows{{
        {Sixty, 18.288, false},
        {ThreeThirty, 100.584, false},
        {Eighth, 201.168, true},
        {Thousand, 304.8, false},
        {Quarter, 402.336, true},
        {Finish, 0.0, true},
    }};
    /// Length of each trap before its timing point: 66 ft, metres.
    static constexpr double kTrapLength = 20.117;

    explicit TimeSlip(double distance = 0.0) : raceDistance(distance) {}

    /// Length of the race in metres (where the finish stands).
    double raceDistance = 0.0;
    /// The car has left: the slip's times run from launchTime.
    bool launched = false;
    /// When the car left, seconds of the game clock, and where it stood, metres.
    double launchTime = 0.0, launchDistance = 0.0;
    /// The last state recorded: seconds of the game clock and metres from the start line.
    double lastTime = 0.0, lastDistance = 0.0;
    /// The state recorded before it.
    double previousTime = 0.0, previousDistance = 0.0;
    /// Game-clock seconds at which each point (and each trap's start) was crossed.
    std::array<std::optional<double>, kPoints> crossed{}, trapStartCrossed{};

    /// Metres from the start line of a point on a strip of `raceDistance` metres.
    static double Metres(Point p, double raceDistance);
    /// The point lies on this race's strip (the 1/4-mile split only on longer races).
    bool Counts(Point p) const;

    /// The car leaves at `time` (game-clock seconds) from `distance` metres.
    void Launch(double time, double distance);
    /// The car's state at `time` (game-clock seconds, later than the last one recorded).
    /// Before the launch it only keeps the state.
    void Record(double time, double distance);

    /// Seconds from the launch to the point, when the car has crossed it.
    std::optional<double> Elapsed(Point p) const;
    /// Average speed over the 66 ft before the point, m/s, when the car has crossed both ends.
    std::optional<double> TrapSpeed(Point p) const;
    /// The car's distance at `time`, interpolated between the last two states recorded
    /// (the launch distance before the launch), metres.
    double DistanceAt(double time) const;

private:
    static std::optional<double> crossing(double t0, double d0, double t1, double d1, double metres);
};
