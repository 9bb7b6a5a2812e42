// The time slip on the results screen ("RaceResults"), its second page: both cars' runs
// as a strip's slip prints them (RT, 60', 330', 1/8, its trap, 1000', 1/4, its trap, on a
// half mile also 1/2 and its trap, the margin of victory), speeds in the units setting,
// the player's personal bests marked "PB", and "Red light" when the player left early.
// When the screen begins it reads the last race's slip, compares the player's ET, 60 ft
// and finish trap with the car's stored bests for that distance and stores the better
// ones (the first run of a car only records). One tap opens the page, one goes back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Ref.h"
#include "host/Ui.h"
#include "race/RaceSlip.h"

class ResultsSlip : public host::ComponentOf<ResultsSlip> {
public:
    /// One line of the slip: what it shows of each car.
    struct Line {
        enum Kind { Reaction, Split, Trap };
        Kind kind;
        TimeSlip::Point point;
        /// The caption; trap lines take the units' name.
        const char* caption;
    };
    /// The lines of a race of `raceDistance` metres, top to bottom.
    static std::vector<Line> LinesFor(double raceDistance);

    /// The most lines a slip has (a half mile); the screen makes this many rows.
    static constexpr std::size_t kMaxLines = 10;

    // --- Set in the screen ---------------------------------------------------------------
    /// The results page and the slip page; one shows at a time.
    host::Ref<host::GameObject> resultsPage, slipPage;
    /// Per line: the caption, the player's value, the opponent's value, the PB mark.
    std::vector<host::Ref<host::Text>> captions, playerValues, opponentValues, bestMarks;
    /// The distance in the slip's heading, the margin of victory, the two lanes' headings
    /// (the winner's lit: a tick, in green), and "Red light" on the results page.
    host::Ref<host::Text> heading, margin, playerLane, opponentLane, redLight;

    // --- Read when the screen begins -------------------------------------------------------
    /// The last race's slip.
    RaceSlip slip;
    /// 0 km/h, 1 mph.
    int units = 0;
    /// The player set a new best ET, 60 ft time or finish trap for this car and distance.
    bool bestEt = false, best60ft = false, bestTrap = false;

    void onBegin() override;
    /// Bound to the results page's "TIME SLIP" and the slip page's "RESULTS" buttons.
    void ShowSlip();
    void ShowResults();

    /// A speed in m/s in the units: whole km/h or mph with two decimals ("186.42").
    static std::string SpeedText(double metresPerSecond, int units);
    /// Seconds with three decimals ("0.412", "-0.020", "11.873").
    static std::string SecondsText(double seconds);

    void remapRefs(const host::CloneMap& map) override;

private:
    void recordBests();
    void fill();
};
