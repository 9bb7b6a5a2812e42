/*
 * Shows one lane's finish time and trap speed on segment digits, and lights its win light. Each
 * frame the slip is read through slipOf and its two figures are compared with those last shown;
 * only a difference rebuilds the texts, turns them into bit patterns and switches the segment
 * objects. The win light is set outside that check, because the verdict can arrive while a lane's
 * figures stay the same.
 */
#include "race/TimingBoard.h"

#include <cstdio>

#include "host/DecimalText.h"
#include "host/Host.h"
#include "profile/PlayerSettings.h"

namespace {

// Segments a to g of each digit, bit 0 = a.
constexpr std::uint8_t kDigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
// Bit 7 lies above the seven digit segments, so a point can share the byte of the digit it
// follows.
constexpr std::uint8_t kPoint = 0x80;

/// `value` in at most `digits` digits with up to `decimals` decimals.
std::string fit(double value, int decimals, std::size_t digits) {
    // Drops one decimal at a time until the digits fit; the point is not counted. With three
    // decimals and room for four digits, 9.876 stays whole while 12.3456 gets two decimals. If
    // even the whole number is too long, the row fills with nines.
    for (int d = decimals; d >= 0; --d) {
        std::string text = host::fixedText(value, d);
        std::size_t count = 0;
        for (char c : text) count += (c >= '0' && c <= '9') ? 1u : 0u;
        if (count <= digits) return text;
    }
    return std::string(digits, '9');
}

} // namespace

std::array<std::uint8_t, TimingBoard::kDigits> TimingBoard::Pattern(const std::string& text) {
    std::array<std::uint8_t, kDigits> out{};
    std::size_t cell = kDigits;
    // From the right: each digit takes a cell, a point lights the cell before it.
    bool point = false;
    // For "12.34" the 4 and 3 take the last two cells, the point is held, and the 2 is stored with
    // it. Unused cells on the left stay dark, and digits beyond the last free cell are dropped
    // from the front.
    for (auto it = text.rbegin(); it != text.rend() && cell > 0; ++it) {
        if (*it == '.') {
            point = true;
            continue;
        }
        if (*it < '0' || *it > '9') continue;
        --cell;
        out[cell] = static_cast<std::uint8_t>(kDigitSegments[*it - '0'] | (point ? kPoint : 0));
        point = false;
    }
    return out;
}

std::string TimingBoard::EtText(const TimeSlip& run) {
    const auto et = run.Elapsed(TimeSlip::Finish);
    return et && *et >= 0.0 ? fit(*et, 3, kDigits) : "";
}

std::string TimingBoard::SpeedText(const TimeSlip& run, int unitsSetting) {
    const auto trap = run.TrapSpeed(TimeSlip::Finish);
    if (!trap) return "";
    // The trap speed is in m/s: 50 becomes 180 km/h or about 111.85 mph.
    const double v = *trap * (unitsSetting == PlayerSettings::kMph ? 3600.0 / 1609.344 : 3.6);
    return fit(v, 2, kDigits);
}

void TimingBoard::onBegin() {
    units = PlayerSettings::read(host().profile(), PlayerSettings::speedUnits);
}

void TimingBoard::onFrame() {
    const host::Component* from = source.get();
    const RaceSlip* s = from && slipOf ? slipOf(*from) : nullptr;
    const TimeSlip* run = s ? (lane == 0 ? &s->player : &s->opponent) : nullptr;
    // The figures change once a race: the texts are made, and the segments set, only then.
    std::optional<double> et, trap;
    if (run) {
        et = run->Elapsed(TimeSlip::Finish);
        trap = run->TrapSpeed(TimeSlip::Finish);
    }
    // Two empty optionals compare equal, so a blank board also counts as unchanged; shownOnce_
    // forces the first pass.
    const bool sameFigures = shownOnce_ && (run != nullptr) == shownRun_ && et == shownEt_ &&
                             trap == shownTrap_ && units == shownUnits_;
    const std::size_t count = segments[0].size() + segments[1].size();
    // The same figures on the same segments: the segments stand as they are.
    if (!sameFigures || count != shownSegments_) {
        shownRun_ = run != nullptr;
        shownEt_ = et;
        shownTrap_ = trap;
        shownUnits_ = units;
        shownSegments_ = count;
        shownOnce_ = true;
        for (std::size_t row = 0; row < 2; ++row) {
            const auto pattern = Pattern(!run ? "" : row == 0 ? EtText(*run) : SpeedText(*run, units));
            for (std::size_t i = 0; i < segments[row].size(); ++i)
                if (host::GameObject* o = segments[row][i].get()) {
                    // Segments are listed digit by digit in bit order, so index kSegments + 2 is
                    // bit 2 of the second cell. Objects past the last digit are switched off, and
                    // testing digit first keeps pattern from being read beyond its end.
                    const std::size_t digit = i / kSegments, segment = i % kSegments;
                    const bool on = digit < kDigits && (pattern[digit] >> segment) & 1u;
                    if (o->activeSelf() != on) o->setActive(on);
                }
        }
    }
    // Without a slip or a verdict the light takes its dark colour.
    const bool won = s && s->decided && (lane == 0) == s->playerWon;
    if (host::MeshRenderer* r = winLight.get())
        for (auto& m : r->materials)
            if (m) m->color = won ? winLit : winDark;
}

void TimingBoard::remapRefs(const host::CloneMap& map) {
    map(source);
    for (auto& row : segments)
        for (auto& o : row) map(o);
    map(winLight);
}
