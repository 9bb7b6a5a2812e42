// One lane's timing board at the finish: the lane's elapsed time and its trap speed in
// seven-segment digits once that car has crossed the line, and a win light once the race
// is decided. Every frame it reads the race's slip (from `source`) and switches its
// segment objects on and off; where the board stands is the screen's.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Math.h"
#include "host/Ref.h"
#include "race/RaceSlip.h"

namespace host {
class GameObject;
class MeshRenderer;
} // namespace host

class TimingBoard : public host::ComponentOf<TimingBoard> {
public:
    /// Digits per number on the board.
    static constexpr std::size_t kDigits = 5;
    /// Segments of one digit: a to g (top, top right, bottom right, bottom, bottom left,
    /// top left, middle), then the decimal point after it.
    static constexpr std::size_t kSegments = 8;

    /// 0 the player's lane, 1 the opponent's.
    int lane = 0;
    /// The race screen's component that holds the race, and how to read the race's slip
    /// from it (nullptr before a race is built).
    host::Ref<host::Component> source;
    const RaceSlip* (*slipOf)(const host::Component& source) = nullptr;
    /// 0 km/h, 1 mph (PlayerSettings::speedUnits), read when the board begins.
    int units = 0;
    /// Segment objects: [row][digit * kSegments + segment]; row 0 the ET, row 1 the speed.
    std::array<std::vector<host::Ref<host::GameObject>>, 2> segments;
    /// The win light, and its colours lit and dark.
    host::Ref<host::MeshRenderer> winLight;
    host::Color winLit{}, winDark{};

    void onBegin() override;
    void onFrame() override;

    /// Which segments show `text` ("14.539", "151.48", "" for blank) right-aligned in
    /// kDigits digits: one bit per segment, kSegments bits per digit, first digit first.
    static std::array<std::uint8_t, kDigits> Pattern(const std::string& text);
    /// The two numbers of a lane's run: ET with three decimals, the finish trap in the
    /// units with two (fewer as they grow); blank before the car has crossed.
    static std::string EtText(const TimeSlip& run);
    static std::string SpeedText(const TimeSlip& run, int units);

    void remapRefs(const host::CloneMap& map) override;

private:
    std::size_t shownSegments_ = 0; ///< how many segments were set last
    bool shownOnce_ = false;
    /// The figures and units the segments show: the same again, the same segments.
    std::optional<double> shownEt_, shownTrap_;
    int shownUnits_ = -1;
    bool shownRun_ = false;
};
