#include "host/FloatText.h"

#include <cmath>
#include <cstdio>

namespace host {

std::string floatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    // %g already drops trailing zeros; the float is widened exactly, so 7 digits of
    // the double are 7 digits of the float.
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    std::string s = buf;
    if (s == "-0") s = "0";
    return s;
}

} // namespace host
