/*
 * Checks profile values against tables of types and ranges, and picks a replacement for an unknown
 * current car. check() takes each stored value through kRules, then the bought keys of CarTable,
 * then the settings rows; against() turns a mismatch into a Problem, which ends the walk. A key
 * that matches no table passes. carInPlaceOf() works apart from check() and only reads the values,
 * so storing its answer is left to the caller.
 */
#include "data/SaveRules.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "data/CarTable.h"
#include "host/DecimalText.h"
#include "profile/PlayerSettings.h"
#include "profile/ProfileKeys.h"

namespace SaveRules {

namespace {

namespace K = ProfileKeys;
using Type = host::ProfileValue::Type;

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr float kFloatMax = std::numeric_limits<float>::max();

// A condition tested after type and range, for values that a range alone cannot describe.
enum class Extra { None, CarNumber, WholeNumber };

/// One key (or, for a per-car name, every key of that name and a car number).
struct Rule {
    std::string_view key;
    bool perCar;
    Type type;
    // Both ends are allowed. A double holds every 32-bit integer and every finite float exactly,
    // so one pair of bounds serves both types without rounding.
    double lo, hi;
    Extra extra = Extra::None;
};

// clang-format off
constexpr Rule kRules[] = {
    {K::money,                    false, Type::Int,   0, kIntMax},
    {K::tokens,                   false, Type::Int,   0, kIntMax},
    {K::carNumber,                false, Type::Int,   -1, 17, Extra::CarNumber},
    {K::firstStart,               false, Type::Int,   0, 1},
    {K::carDefaultLevel,          false, Type::Float, 0, 5},
    {K::playerCarLevel,           false, Type::Float, 0, 6},  // 5 + 30 steps of 1/32
    {K::playerCarLevelFloored,    false, Type::Float, 0, 5, Extra::WholeNumber},
    {K::carRank,                  false, Type::Int,   1, kIntMax},
    {K::opponent1Beaten,          false, Type::Int,   0, 1},
    {K::opponent2Beaten,          false, Type::Int,   0, 1},
    {K::opponent3Beaten,          false, Type::Int,   0, 1},
    {K::opponent4Beaten,          false, Type::Int,   0, 1},
    {K::bossBeaten,               false, Type::Int,   0, 1},
    {K::playerTimeQuarterMile,    false, Type::Float, 0, kFloatMax},
    {K::playerTimeHalfMile,       false, Type::Float, 0, kFloatMax},
    {K::opponentTime,             false, Type::Float, 0, kFloatMax},
    {K::oldPlayerTimeQuarterMile, false, Type::Float, 0, kFloatMax},
    {K::oldPlayerTimeHalfMile,    false, Type::Float, 0, kFloatMax},
    {K::engineLevel,              true,  Type::Int,   0, 6},
    {K::transmissionLevel,        true,  Type::Int,   0, 6},
    {K::differentialLevel,        true,  Type::Int,   0, 6},
    {K::bodyLevel,                true,  Type::Int,   0, 6},
    {K::gripLevel,                true,  Type::Int,   0, 6},
    {K::transGearsLevel,          true,  Type::Int,   0, 2},
    {K::differentialGearsLevel,   true,  Type::Int,   0, 2},
    {K::carColor,                 true,  Type::Int,   0, 5},
    {K::carWheel,                 true,  Type::Int,   0, 9},
};
// clang-format on

/// Whether `key` is `name` followed by a car number in decimal.
bool isPerCarKey(std::string_view key, std::string_view name) {
    // The bare name without a number is turned down here, so the parse below has at least one
    // character.
    if (key.size() <= name.size() || key.substr(0, name.size()) != name) return false;
    std::string_view number = key.substr(name.size());
    std::int32_t n = 0;
    // Overflow shows in ec and trailing text in end, so both are tested: after the name, "12"
    // matches, "12a" and "99999999999" do not. The number need not belong to an existing car.
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
    return ec == std::errc() && end == number.data() + number.size();
}

std::string number(double v) {
    // Bounds of kIntMax and kFloatMax both end up here, so a rule without a practical ceiling
    // reads "0 to any".
    if (v >= double(kIntMax)) return "any";
    std::string s = host::fixedText(v, 6); // std::to_string's %f
    // Trailing zeros go first, then a point left bare: 0.500000 becomes 0.5, and 6.000000 becomes
    // "6." and then 6.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::optional<Problem> against(const std::string& key, const host::ProfileValue& v, Type type, double lo,
                               double hi, Extra extra) {
    // The type comes first because the steps below read v.i or v.f according to it, and the bounds
    // are meant for the rule's own type.
    if (v.type != type)
        return Problem{key, std::string("is ") + (v.type == Type::Int ? "a whole number" : "a decimal") +
                                "; the game writes " + (type == Type::Int ? "a whole number" : "a decimal")};
    const double x = v.type == Type::Int ? double(v.i) : double(v.f);
    const std::string shown = v.type == Type::Int ? std::to_string(v.i) : number(x);
    // NaN compares false with both bounds, so the range test alone would let it through.
    if (!std::isfinite(x) || x < lo || x > hi)
        return Problem{key, "is " + (std::isfinite(x) ? shown : std::string("not a number")) +
                                "; the game writes " + number(lo) + " to " + number(hi)};
    if (extra == Extra::WholeNumber && x != std::floor(x))
        return Problem{key, "is " + shown + "; the game writes whole numbers"};
    // -1 means no car yet and has no row in CarTable, so it is let through before the lookup.
    if (extra == Extra::CarNumber && v.i != -1 && !CarTable::find(v.i))
        return Problem{key, "is " + shown + ", which is no car of the game"};
    return std::nullopt;
}

} // namespace

std::optional<Problem> check(const host::ProfileValues& values) {
    for (const auto& [key, v] : values) {
        for (const Rule& r : kRules)
            if (r.perCar ? isPerCarKey(key, r.key) : key == r.key)
                if (auto p = against(key, v, r.type, r.lo, r.hi, r.extra)) return p;
        // Cars with an empty boughtKey are skipped, or an empty profile key would match them.
        for (const CarRow& car : CarTable::kRows)
            if (!car.boughtKey.empty() && key == car.boughtKey)
                if (auto p = against(key, v, Type::Int, 0, 1, Extra::None)) return p;
        for (const PlayerSettings::SettingRow* row : PlayerSettings::kRows)
            if (key == row->key) {
                // A positive floatStep marks a setting stored as a float, with its limits counted
                // in steps: a maxValue of 10 and a step of 0.5 allow up to 5. Other settings are
                // whole numbers with a step of 1.
                const bool level = row->floatStep > 0.0f;
                const double step = level ? double(row->floatStep) : 1.0;
                if (auto p = against(key, v, level ? Type::Float : Type::Int, row->minValue * step,
                                     row->maxValue * step, Extra::None))
                    return p;
            }
    }
    return std::nullopt;
}

std::optional<std::int32_t> carInPlaceOf(const host::ProfileValues& values) {
    const auto it = values.find(K::carNumber);
    // A carNumber of the wrong type also gives nothing here; check() is what reports it.
    if (it == values.end() || it->second.type != Type::Int || it->second.i == -1 ||
        CarTable::find(it->second.i))
        return std::nullopt;
    // The dearest car owned is most likely the one bought last, the current car.
    const CarRow* best = nullptr;
    for (const CarRow& car : CarTable::kRows) {
        if (car.boughtKey.empty()) continue;
        const auto bought = values.find(car.boughtKey);
        if (bought == values.end() || bought->second.type != Type::Int || bought->second.i != 1) continue;
        // The strict comparison keeps the earlier row when two owned cars cost the same.
        if (!best || car.price > best->price) best = &car;
    }
    return best ? best->carNumber : -1;
}

} // namespace SaveRules
