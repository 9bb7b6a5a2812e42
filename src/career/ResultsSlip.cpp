/*
 * Turns the last race's slip into rows of text and keeps the player's bests for each car and
 * distance. onBegin takes the slip and the units, recordBests compares the run with the profile
 * and sets the three best flags, and fill then lays out the lines from LinesFor and marks those
 * bests. The slip page is filled even though the results page shows first, so the buttons only
 * switch which page is active.
 */
#include "career/ResultsSlip.h"

#include <cmath>
#include <cstdio>

#include "host/DecimalText.h"
#include "host/Host.h"
#include "profile/PlayerSettings.h"
#include "profile/ProfileKeys.h"
#include "race/Race.h"

namespace {

constexpr double kKmhPerMps = 3.6;
// Seconds in an hour over metres in a mile, about 2.237: 50 m/s reads 180.00 in km/h and 111.85 in
// mph.
constexpr double kMphPerMps = 3600.0 / 1609.344;
const char* const kNone = "\u2014"; // a point the car did not reach

/// A stored best: only a finite value above 0 is one (profile values are untrusted).
std::optional<float> storedBest(const host::ProfileStore& profile, const std::string& key) {
    // A missing key reads as 0 and so counts as no best. The negated comparison also turns away
    // zero and negative values.
    const float v = profile.readFloat(key, 0.0f);
    if (!std::isfinite(v) || !(v > 0.0f)) return std::nullopt;
    return v;
}

/// Keys of the car's bests over the distance: ET, 60 ft, trap; none off the map's two.
struct BestKeys {
    std::string_view et, sixty, trap;
};
// The distances must match exactly; for any other length recordBests returns early, with nothing
// stored and no flag set.
std::optional<BestKeys> bestKeys(double distance) {
    if (distance == 402.0)
        return BestKeys{ProfileKeys::bestEtQuarterMile, ProfileKeys::best60ftQuarterMile,
                        ProfileKeys::bestTrapQuarterMile};
    if (distance == 804.0)
        return BestKeys{ProfileKeys::bestEtHalfMile, ProfileKeys::best60ftHalfMile,
                        ProfileKeys::bestTrapHalfMile};
    return std::nullopt;
}

void setText(const host::Ref<host::Text>& t, const std::string& s, host::Color c) {
    if (host::Text* text = t.get()) {
        text->text = s;
        text->color = c;
    }
}

const host::Color kInk = host::Color::rgba8(30, 30, 34);
const host::Color kRed = host::Color::rgba8(214, 40, 30);
const host::Color kGreen = host::Color::rgba8(20, 150, 60);
const host::Color kFaint = host::Color::rgba8(110, 106, 96);

} // namespace

// A quarter mile gives 8 lines and a half mile 10, which is kMaxLines; a longer list needs that
// constant and the screen's rows raised with it. Finish is the end of either distance, so its
// caption changes while its point does not. The point of the Reaction line is not used by fill.
std::vector<ResultsSlip::Line> ResultsSlip::LinesFor(double raceDistance) {
    std::vector<Line> lines = {
        {Line::Reaction, TimeSlip::Finish, "R/T"},    {Line::Split, TimeSlip::Sixty, "60'"},
        {Line::Split, TimeSlip::ThreeThirty, "330'"}, {Line::Split, TimeSlip::Eighth, "1/8"},
        {Line::Trap, TimeSlip::Eighth, ""},           {Line::Split, TimeSlip::Thousand, "1000'"},
    };
    if (raceDistance > TimeSlip::kRows[TimeSlip::Quarter].metres) {
        lines.push_back({Line::Split, TimeSlip::Quarter, "1/4"});
        lines.push_back({Line::Trap, TimeSlip::Quarter, ""});
        lines.push_back({Line::Split, TimeSlip::Finish, "1/2 ET"});
    } else {
        lines.push_back({Line::Split, TimeSlip::Finish, "1/4 ET"});
    }
    lines.push_back({Line::Trap, TimeSlip::Finish, ""});
    return lines;
}

// Any setting other than kMph gives km/h.
std::string ResultsSlip::SpeedText(double metresPerSecond, int unitsSetting) {
    const double v = metresPerSecond * (unitsSetting == PlayerSettings::kMph ? kMphPerMps : kKmhPerMps);
    return host::fixedText(v, 2);
}

std::string ResultsSlip::SecondsText(double seconds) {
    return host::fixedText(seconds, 3);
}

// The order matters: recordBests needs the slip, and fill needs the slip, the units and the flags
// that recordBests sets.
void ResultsSlip::onBegin() {
    slip = Race::lastSlip;
    units = PlayerSettings::read(host().profile(), PlayerSettings::speedUnits);
    recordBests();
    fill();
    ShowResults();
}

void ResultsSlip::recordBests() {
    const std::optional<BestKeys> keys = bestKeys(slip.player.raceDistance);
    if (!keys) return;
    host::ProfileStore& profile = host().profile();
    const std::int32_t car = profile.readInt(ProfileKeys::carNumber, 0);
    // Lower is better for times, higher for the trap. A car's first run only records.
    auto keep = [&](std::string_view name, std::optional<double> value, bool lowerWins) {
        // A point the car did not reach has no value and leaves the stored best alone, as does one
        // that is not finite or not above 0.
        if (!value || !std::isfinite(*value) || !(*value > 0.0)) return false;
        const std::string key = ProfileKeys::perCar(name, car);
        // Narrowed before comparing, so the value is tested at the precision it is stored in;
        // otherwise a repeat of the same time could differ from its own stored copy by rounding.
        const float v = static_cast<float>(*value);
        const std::optional<float> old = storedBest(profile, key);
        const bool better = old && (lowerWins ? v < *old : v > *old);
        // With 11.900 stored, a run of 11.873 is written and returns true, and another 11.900 does
        // neither. With nothing stored the value is written but false is returned, so a first run
        // gets no "PB".
        if (!old || better) profile.writeFloat(key, v);
        return better;
    };
    bestEt = keep(keys->et, slip.player.Elapsed(TimeSlip::Finish), true);
    best60ft = keep(keys->sixty, slip.player.Elapsed(TimeSlip::Sixty), true);
    bestTrap = keep(keys->trap, slip.player.TrapSpeed(TimeSlip::Finish), false);
}

void ResultsSlip::fill() {
    const std::vector<Line> lines = LinesFor(slip.player.raceDistance);
    const char* unitName = units == PlayerSettings::kMph ? "MPH" : "KM/H";
    // Walks the screen's rows, not the lines, so that spare rows are switched off: with 10 rows a
    // quarter mile hides the last two. The other columns may be shorter than the captions, hence
    // the size checks.
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const bool used = i < lines.size();
        for (auto* cells : {&captions, &playerValues, &opponentValues, &bestMarks})
            if (i < cells->size())
                if (host::Text* t = (*cells)[i].get()) t->gameObject().setActive(used);
        if (!used) continue;
        const Line& line = lines[i];
        setText(captions[i], line.kind == Line::Trap ? unitName : line.caption, kInk);
        // Gives one car's text and colour for this line. A reaction below zero, such as -0.020, is
        // red, and a point without a value falls through to the dash.
        auto value = [&](const TimeSlip& run) -> std::pair<std::string, host::Color> {
            std::optional<double> v;
            if (line.kind == Line::Reaction) {
                v = slip.Reaction(run);
                if (v) return {SecondsText(*v), *v < 0.0 ? kRed : kInk};
            } else if (line.kind == Line::Split) {
                v = run.Elapsed(line.point);
                if (v) return {SecondsText(*v), kInk};
            } else {
                v = run.TrapSpeed(line.point);
                if (v) return {SpeedText(*v, units), kInk};
            }
            return {kNone, kInk};
        };
        const auto [p, pc] = value(slip.player);
        const auto [o, oc] = value(slip.opponent);
        if (i < playerValues.size()) setText(playerValues[i], p, pc);
        if (i < opponentValues.size()) setText(opponentValues[i], o, oc);
        // The kind is checked as well as the point, because the Reaction line and the finish trap
        // also carry Finish and would otherwise take the ET's mark.
        const bool best = line.kind == Line::Split && ((line.point == TimeSlip::Finish && bestEt) ||
                                                       (line.point == TimeSlip::Sixty && best60ft));
        const bool bestSpeed = line.kind == Line::Trap && line.point == TimeSlip::Finish && bestTrap;
        if (i < bestMarks.size()) setText(bestMarks[i], best || bestSpeed ? "PB" : "", kGreen);
    }

    const bool quarter = slip.player.raceDistance < 500.0;
    setText(heading, quarter ? "1/4 MILE" : "1/2 MILE", kInk);
    // A red light loses whatever the clocks say: the margin of that race is the red light.
    std::string m = "WIN MARGIN  ";
    const std::optional<double> s = slip.MarginSeconds();
    const std::optional<double> d = slip.MarginMetres();
    // The red light comes first, then the seconds, then the dash. A margin of 0.12 s and 8.5 m
    // reads "WIN MARGIN  0.120 s  8.50 m"; a red light leaves out the metres too.
    m += slip.redLight ? std::string("RED LIGHT") : s ? SecondsText(*s) + " s" : std::string(kNone);
    if (d && !slip.redLight) m += "  " + host::fixedText(*d, 2) + " m";
    setText(margin, m, slip.redLight ? kRed : kInk);
    // The win light: the winner's lane heading lit with a tick.
    setText(playerLane, slip.playerWon ? "\u2713 YOU" : "YOU", slip.playerWon ? kGreen : kFaint);
    setText(opponentLane, slip.playerWon ? "OPPONENT" : "\u2713 OPPONENT", slip.playerWon ? kFaint : kGreen);
    setText(redLight, slip.redLight ? "Red light" : "", kRed);
}

// The other page is switched off first, so the two are not active together.
void ResultsSlip::ShowSlip() {
    if (host::GameObject* r = resultsPage.get()) r->setActive(false);
    if (host::GameObject* s = slipPage.get()) s->setActive(true);
}

void ResultsSlip::ShowResults() {
    if (host::GameObject* s = slipPage.get()) s->setActive(false);
    if (host::GameObject* r = resultsPage.get()) r->setActive(true);
}

void ResultsSlip::remapRefs(const host::CloneMap& map) {
    map(resultsPage);
    map(slipPage);
    for (auto* cells : {&captions, &playerValues, &opponentValues, &bestMarks})
        for (auto& c : *cells) map(c);
    map(heading);
    map(margin);
    map(playerLane);
    map(opponentLane);
    map(redLight);
}
