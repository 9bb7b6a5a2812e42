#include "profile/PlayerSettings.h"

#include <cmath>
#include <limits>

namespace PlayerSettings {

namespace {

std::int32_t clampToRow(const SettingRow& row, std::int64_t value) {
    return value < row.minValue ? row.minValue : value > row.maxValue ? row.maxValue : std::int32_t(value);
}

} // namespace

std::int32_t read(const host::ProfileStore& profile, const SettingRow& row) {
    if (row.floatStep > 0.0f)
        return clampToRow(row, std::llround(double(level(profile, row)) / double(row.floatStep)));
    // A choice: read with a value outside the range, so a missing key, a float under the
    // key and a stored value out of range all read as the default.
    const std::int32_t outside =
        row.minValue > std::numeric_limits<std::int32_t>::min() ? row.minValue - 1 : row.maxValue + 1;
    const std::int32_t v = profile.readInt(row.key, outside);
    return v < row.minValue || v > row.maxValue ? row.defaultValue : v;
}

void write(host::ProfileStore& profile, const SettingRow& row, std::int32_t value) {
    const std::int32_t v = clampToRow(row, value);
    if (row.floatStep > 0.0f)
        // 9 steps of 0.1 store 0.9 (the float nearest it), not 9 × 0.1f.
        profile.writeFloat(row.key, float(std::round(double(v) * double(row.floatStep) * 1e6) / 1e6));
    else
        profile.writeInt(row.key, v);
}

std::int32_t cycle(host::ProfileStore& profile, const SettingRow& row) {
    const std::int32_t v = read(profile, row);
    const std::int32_t next = v >= row.maxValue ? row.minValue : v + 1;
    write(profile, row, next);
    return next;
}

std::int32_t step(host::ProfileStore& profile, const SettingRow& row, std::int32_t steps) {
    const std::int32_t next = clampToRow(row, std::int64_t(read(profile, row)) + steps);
    write(profile, row, next);
    return next;
}

float level(const host::ProfileStore& profile, const SettingRow& row) {
    if (row.floatStep <= 0.0f) return float(read(profile, row));
    // NaN is what a missing key or an int under the key gives here: the default.
    const float stored = profile.readFloat(row.key, std::numeric_limits<float>::quiet_NaN());
    const float lo = float(row.minValue) * row.floatStep, hi = float(row.maxValue) * row.floatStep;
    if (!std::isfinite(stored)) return float(row.defaultValue) * row.floatStep;
    return stored < lo ? lo : stored > hi ? hi : stored;
}

void setLevel(host::ProfileStore& profile, const SettingRow& row, float value) {
    if (std::isnan(value)) return;
    if (row.floatStep <= 0.0f) {
        write(profile, row,
              std::isinf(value) ? (value > 0 ? row.maxValue : row.minValue)
                                : clampToRow(row, std::llround(double(value))));
        return;
    }
    const float lo = float(row.minValue) * row.floatStep, hi = float(row.maxValue) * row.floatStep;
    profile.writeFloat(row.key, value < lo ? lo : value > hi ? hi : value);
}

std::string valueName(const SettingRow& row, std::int32_t value) {
    const std::int64_t i = std::int64_t(value) - row.minValue;
    if (i >= 0 && i < static_cast<std::int64_t>(row.valueNames.size()))
        return std::string(row.valueNames[static_cast<std::size_t>(i)]);
    return std::to_string(value);
}

} // namespace PlayerSettings
