#include "profile/PlayerSettings.h"

#include <limits>
#include <string>

namespace PlayerSettings {

std::int32_t read(const host::ProfileStore& profile, const SettingRow& row) {
    // Read with a value outside the range as the default, so a missing key, a float under
    // the key and a stored value out of range all read as the default.
    const std::int32_t outside =
        row.minValue > std::numeric_limits<std::int32_t>::min() ? row.minValue - 1 : row.maxValue + 1;
    const std::int32_t v = profile.readInt(row.key, outside);
    return v < row.minValue || v > row.maxValue ? row.defaultValue : v;
}

void write(host::ProfileStore& profile, const SettingRow& row, std::int32_t value) {
    profile.writeInt(row.key, value < row.minValue   ? row.minValue
                              : value > row.maxValue ? row.maxValue
                                                     : value);
}

std::int32_t cycle(host::ProfileStore& profile, const SettingRow& row) {
    const std::int32_t v = read(profile, row);
    const std::int32_t next = v >= row.maxValue ? row.minValue : v + 1;
    write(profile, row, next);
    return next;
}

std::string valueName(const SettingRow& row, std::int32_t value) {
    const std::int64_t i = std::int64_t(value) - row.minValue;
    if (i >= 0 && i < static_cast<std::int64_t>(row.valueNames.size()))
        return std::string(row.valueNames[static_cast<std::size_t>(i)]);
    return std::to_string(value);
}

} // namespace PlayerSettings
